# Warning flags for every target of the project (not for third-party code).
#
# GCC 12 at -O2 and above warns of copies inside the standard library's string and vector code
# that cannot happen: its range analysis keeps branches that the values rule out, and reports
# lengths near SIZE_MAX or one byte past a buffer that such a branch alone would touch. Those
# warnings are left out for GCC 12 only, and only in the targets where they arise; clang and the
# sanitizers still check that code.
set(VELMORA_GCC12 FALSE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(VELMORA_GCC12 TRUE)
endif()

# velmora_warnings(<target> [TEST_CODE]): TEST_CODE for code that tests or measures the program.
function(velmora_warnings target)
  cmake_parse_arguments(W "TEST_CODE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           -Wno-missing-field-initializers)
  if(VELMORA_GCC12)
    # A literal put in front of a temporary string ("(" + std::to_string(n)) is taken for an
    # overlapping copy of almost 2^63 bytes.
    target_compile_options(${target} PRIVATE -Wno-restrict)
    if(W_TEST_CODE)
      # The same in the test code's many string and byte-vector builders, seen as overflows and
      # out-of-bounds copies (appending to a string, a vector growing by insert), and as a read
      # past the small-string buffer when a string that does not fit it is moved.
      target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds
                                               -Wno-stringop-overread)
    endif()
  endif()
  if(VELMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
