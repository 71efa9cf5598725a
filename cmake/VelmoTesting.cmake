# velmo_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [TIMEOUT <s>])
#
# Registers one Qt Test class with CTest. Every test runs headless on the offscreen platform, gets the
# source tree in VELMO_SOURCE_DIR (for fixtures and the shipped tables) and a timeout, so that a dialog
# left open by a failed check cannot hang the run. The same settings are the defaults of a test program
# started by hand (tests/common/TestEnv.cpp). Each test carries the name of its folder as a label
# (`ctest -L phone`), besides any given.
#
# The tests of one folder are built as one program, `tests_<folder>`, and CTest runs it once for each test,
# in a process of its own, naming the test: `tests_app tst_drillpages`. Beside the program stands a link of
# each test's name to it, so that `tests/app/tst_drillpages editor_canonicalFileSavesByteForByte` runs
# one test function by hand. The folder's sources are compiled eight at a time as one unit
# (VELMO_UNITY_BUILD) and linked once, where a program for each test would parse and link the same code a
# dozen times. A test with a main() of its own stays a program of its own.
set(VELMO_TEST_SUITE_MAIN ${CMAKE_CURRENT_LIST_DIR}/../tests/common/SuiteMain.cpp)
set(VELMO_TEST_SUITE_HEADER ${CMAKE_CURRENT_LIST_DIR}/../tests/common/SuiteMain.h)

function(velmo_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The defaults are compiled once for all the tests, as objects so that their start-up code is linked in.
  if(NOT TARGET velmo_testenv)
    add_library(velmo_testenv OBJECT ${PROJECT_SOURCE_DIR}/tests/common/TestEnv.cpp)
    target_link_libraries(velmo_testenv PRIVATE Qt6::Core)
    target_compile_definitions(velmo_testenv PRIVATE VELMO_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(suite tests_${folder})

  list(GET T_SOURCES 0 main_source)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${main_source} text)
  if(text MATCHES "QTEST_[A-Z_]*MAIN")
    set(target ${suite})
    if(NOT TARGET ${suite})
      add_executable(${suite} ${VELMO_TEST_SUITE_MAIN})
      set_source_files_properties(${VELMO_TEST_SUITE_MAIN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      # Every source of the folder registers its class instead of defining main() (SuiteMain.h).
      target_compile_options(${suite} PRIVATE -include ${VELMO_TEST_SUITE_HEADER})
      set_target_properties(${suite} PROPERTIES UNITY_BUILD ${VELMO_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
    endif()
    target_sources(${suite} PRIVATE ${T_SOURCES})
    set(command ${suite} ${name})
    file(CREATE_LINK ${suite} ${CMAKE_CURRENT_BINARY_DIR}/${name} SYMBOLIC)
  else()
    set(target ${name})
    add_executable(${name} ${T_SOURCES})
    set(command ${name})
  endif()
  # Each test is a QObject declared in its own source, which includes its moc output (`#include
  # "tst_x.moc"`): moc runs on that one file. Automoc would also scan every source and work out the
  # compiler's macros, for each program.
  cmake_path(GET main_source STEM stem)
  set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
  qt6_generate_moc(${CMAKE_CURRENT_SOURCE_DIR}/${main_source} ${moc_dir}/${stem}.moc TARGET ${target})
  target_sources(${target} PRIVATE ${moc_dir}/${stem}.moc)
  target_include_directories(${target} PRIVATE ${moc_dir} ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${target} PRIVATE velmo_testenv Qt6::Test Qt6::Widgets ${T_LIBS})
  # The tests' own code is compiled for a quick build: unoptimised, with line tables for a backtrace.
  # The code under test keeps the build's flags.
  target_compile_options(${target} PRIVATE -O0 -g1)
  # In a unit of several sources GCC takes every source but the first for a header, and warns of what
  # its lambdas capture from an anonymous namespace as it would in a header.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  target_compile_definitions(${target} PRIVATE VELMO_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")

  add_test(NAME ${name} COMMAND ${command})
  list(APPEND T_LABELS ${folder})
  list(REMOVE_DUPLICATES T_LABELS)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false;VELMO_MODULE_DIR=${VELMO_MODULE_DIR}")
endfunction()
