# velmo_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [TIMEOUT <s>])
#
# Builds one Qt Test executable and registers it with CTest. Every test runs headless on the offscreen
# platform, gets the source tree in VELMO_SOURCE_DIR (for fixtures and the shipped tables) and a
# timeout, so that a dialog left open by a failed check cannot hang the run. The same settings are the
# defaults of a test program started by hand (tests/common/TestEnv.cpp). Each test carries the name of
# its folder as a label (`ctest -L phone`), besides any given.
#
# A folder of a few tests sets VELMO_TEST_PCH to OFF before its tests: a precompiled header costs about
# as much as four tests, and pays for itself only where more share it.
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
  add_executable(${name} ${T_SOURCES})
  # Each test is a QObject declared in its own source, which includes its moc output (`#include
  # "tst_x.moc"`): moc runs on that one file. Automoc would also scan every source, work out the
  # compiler's macros and compile a unit of its own, for each of the many tests.
  list(GET T_SOURCES 0 main_source)
  cmake_path(GET main_source STEM stem)
  set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
  qt6_generate_moc(${CMAKE_CURRENT_SOURCE_DIR}/${main_source} ${moc_dir}/${stem}.moc TARGET ${name})
  target_sources(${name} PRIVATE ${moc_dir}/${stem}.moc)
  target_include_directories(${name} PRIVATE ${moc_dir})
  target_link_libraries(${name} PRIVATE velmo_testenv Qt6::Test Qt6::Widgets ${T_LIBS})
  # The tests' own code is compiled for a quick build: unoptimised, with line tables for a backtrace.
  # The code under test keeps the build's flags.
  target_compile_options(${name} PRIVATE -O0 -g1 $<$<BOOL:${VELMO_CCACHE}>:-fpch-preprocess>)
  # Qt Test's headers are parsed once per test folder: the folder's first test makes the precompiled
  # header and the others take it (Qt Test defines the folder's paths, so one header cannot serve two
  # folders; a test that could not take it fails to build). The header is Qt Test's alone: the whole of
  # Qt Widgets in it would make every test slower to compile than without one.
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  get_property(pch_owner GLOBAL PROPERTY VELMO_TEST_PCH_${folder})
  if(DEFINED VELMO_TEST_PCH AND NOT VELMO_TEST_PCH)
    # No precompiled header in this folder.
  elseif(pch_owner)
    target_precompile_headers(${name} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${name} PRIVATE <QTest>)
    set_property(GLOBAL PROPERTY VELMO_TEST_PCH_${folder} ${name})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE VELMO_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  list(APPEND T_LABELS ${folder})
  list(REMOVE_DUPLICATES T_LABELS)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
