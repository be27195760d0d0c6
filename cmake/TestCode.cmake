# Headers that nearly every test file includes, mostly the standard library through GoogleTest:
# compiled once per target instead of once per file, which saves about a third of the test
# code's build. ccache does not store compilations that use them; it runs the compiler for them.
option(VELMORA_PRECOMPILED_HEADERS "Precompile the headers common to the test code" ON)
set(VELMORA_TEST_HEADERS <algorithm> <functional> <memory> <string> <vector> <gtest/gtest.h>
                         <QImage> <QString>)
set(VELMORA_WIDGET_TEST_HEADERS <QApplication> <QDialog> <QKeyEvent> <QWidget>)

# velmora_test_code(<target> [KIT] [HEADERS <header> ...]): the build of code that tests,
# measures or feeds the program (suites, their kits, benchmarks, helper programs), kept short
# since CI builds it on two cores. Only the code under test carries the fuzz targets' coverage
# instrumentation. In Debug (CI) the test code is not optimised, while the code under test keeps
# the build's flags (-O1 in CI, for the sanitizers' sake); so does a KIT, shared test code that
# the suites spend their time in (printers, fixtures, pixel scans). HEADERS are precompiled for
# the target.
function(velmora_test_code target)
  cmake_parse_arguments(C "KIT" "" "HEADERS" ${ARGN})
  velmora_warnings(${target} TEST_CODE)
  if(VELMORA_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(NOT C_KIT)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
  endif()
  if(C_HEADERS AND VELMORA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${C_HEADERS})
  endif()
endfunction()

# velmora_long_test(<test>): a test that takes a minute or more on two busy cores starts before
# the others, so that no core idles at the end of a run while it finishes alone. On a fresh clone
# CTest knows no times of its own and starts tests in the order they are defined.
function(velmora_long_test test)
  set_tests_properties(${test} PROPERTIES COST 100)
endfunction()
