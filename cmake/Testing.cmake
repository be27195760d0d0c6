set(VELMORA_TEST_FONTS_CONF "${CMAKE_SOURCE_DIR}/tests/fonts/fonts.conf")
set(VELMORA_TEST_OUTPUT_DIR "${CMAKE_BINARY_DIR}/test-output")
file(MAKE_DIRECTORY "${VELMORA_TEST_OUTPUT_DIR}")

# velmora_test_kit(<name> SOURCES ... LIBS ...): the test code a folder's suites share
# (printers, fixtures, fakes) as a library, which other folders' suites may link too; its headers
# are included as "support/<file>.h".
function(velmora_test_kit name)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  velmora_test_code(${name} KIT HEADERS ${VELMORA_TEST_HEADERS})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${K_LIBS} GTest::gtest)
endfunction()

# velmora_test(<name> LABEL <label> SOURCES ... LIBS ... [WIDGETS] [LONG] [SHARDS <n>])
# Every suite runs offscreen, with fonts pinned to the packaged ones. A suite is one program;
# starting Qt, fontconfig and the sanitizers costs about a second per process, far more than
# most cases take. A failing case is named in the output; run the suite with --gtest_filter to
# repeat it alone.
# WIDGETS: the suite needs a widget application (windows, dialogs), not only a GUI one.
# LONG: the suite takes a minute or more on two busy cores (velmora_long_test).
# SHARDS: the suite runs as <n> CTest tests, each with its share of the cases (GoogleTest's
# sharding), so that a long suite keeps every core busy instead of finishing alone at the end.
function(velmora_test name)
  cmake_parse_arguments(T "WIDGETS;LONG" "LABEL;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_WIDGETS)
    velmora_test_code(${name} HEADERS ${VELMORA_TEST_HEADERS} ${VELMORA_WIDGET_TEST_HEADERS})
    target_link_libraries(${name} PRIVATE velmora_widget_test_main)
  else()
    velmora_test_code(${name} HEADERS ${VELMORA_TEST_HEADERS})
    target_link_libraries(${name} PRIVATE velmora_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name})
    set(environment ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
    if(T_SHARDS GREATER 1)
      set(test ${name}.${shard})
      list(APPEND environment GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test} PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${environment}")
    if(T_LONG)
      velmora_long_test(${test})
    endif()
  endforeach()
endfunction()
