set(VELMORA_TEST_FONTS_CONF "${CMAKE_SOURCE_DIR}/tests/fonts/fonts.conf")
set(VELMORA_TEST_OUTPUT_DIR "${CMAKE_BINARY_DIR}/test-output")
file(MAKE_DIRECTORY "${VELMORA_TEST_OUTPUT_DIR}")

# velmora_test(<name> LABEL <label> SOURCES ... LIBS ...)
# Every suite runs offscreen, with fonts pinned to the packaged ones. A suite is one CTest test
# (one process): starting Qt, fontconfig and the sanitizers costs about a second per process,
# far more than most cases take. A failing case is named in the output; run the suite with
# --gtest_filter to repeat it alone.
function(velmora_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  velmora_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} velmora_test_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    LABELS ${T_LABEL}
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
