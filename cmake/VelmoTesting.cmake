# velmo_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [TIMEOUT <s>])
#
# Builds one Qt Test executable and registers it with CTest. Every test runs headless on the offscreen
# platform, gets the source tree in VELMO_SOURCE_DIR (for fixtures and the shipped tables) and a
# timeout, so that a dialog left open by a failed check cannot hang the run. The same settings are the
# defaults of a test program started by hand (tests/common/TestEnv.cpp). Each test carries the name of
# its folder as a label (`ctest -L phone`), besides any given.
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
  target_link_libraries(${name} PRIVATE velmo_testenv Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE VELMO_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  list(APPEND T_LABELS ${folder})
  list(REMOVE_DUPLICATES T_LABELS)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
