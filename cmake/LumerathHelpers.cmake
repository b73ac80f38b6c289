# lumerath_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
# Tests run with the repository root as working directory so fixtures resolve the same way
# from every build folder. Parameterized cases are named by index, not by their bytes.
function(lumerath_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # A cross build's tests run under an emulator, and so must the programs they start.
  target_compile_definitions(${name} PRIVATE LUMERATH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             LUMERATH_TEST_EMULATOR="${CMAKE_CROSSCOMPILING_EMULATOR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
endfunction()

# lumerath_library(NAME SOURCES... DEPS ...): one layer's library; src/ is the include root
# so headers are included as "engine/node.h", "data/user_data.h".
function(lumerath_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# lumerath_benchmark(NAME SOURCES... LIBS ...): one Google Benchmark program.
function(lumerath_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE LUMERATH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
