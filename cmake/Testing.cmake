include(GoogleTest)

set(VELMORA_TEST_FONTS_CONF "${CMAKE_SOURCE_DIR}/tests/fonts/fonts.conf")
set(VELMORA_TEST_OUTPUT_DIR "${CMAKE_BINARY_DIR}/test-output")
file(MAKE_DIRECTORY "${VELMORA_TEST_OUTPUT_DIR}")

# velmora_test(<name> LABEL <label> SOURCES ... LIBS ...)
# Every suite runs offscreen, with fonts pinned to the packaged ones.
function(velmora_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  velmora_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} velmora_test_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
