include(GNUInstallDirs)
include(LumerathTestLabels)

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
  lumerath_test_label(label ${name})
  set(environment "")
  if(LUMERATH_TSAN)
    set(environment ENVIRONMENT TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/tsan-suppressions.txt)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES LABELS ${label} ${environment})
endfunction()

# lumerath_library(NAME SOURCES... DEPS ...): one layer's library; src/ is the include root
# so headers are included as "engine/node.h", "data/user_data.h".
function(lumerath_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/src>
                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/lumerath>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  lumerath_note_package_deps(${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY LUMERATH_LIBRARIES ${name})
endfunction()

# pkg-config's imported targets (PkgConfig::X) exist only in the folder that looked them up, so
# the installed package could not find them again by name; each one a library links is written
# down here, as it was found, for LumerathConfig.cmake to define again (cmake/LumerathInstall.cmake).
function(lumerath_note_package_deps)
  foreach(dep IN LISTS ARGN)
    get_property(noted GLOBAL PROPERTY LUMERATH_PACKAGE_DEPS)
    if(NOT dep MATCHES "^PkgConfig::" OR NOT TARGET ${dep} OR dep IN_LIST noted)
      continue()
    endif()
    set(definition "if(NOT TARGET ${dep})\n  add_library(${dep} INTERFACE IMPORTED)\n")
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_LINK_LIBRARIES
                     INTERFACE_LINK_DIRECTORIES INTERFACE_LINK_OPTIONS INTERFACE_COMPILE_OPTIONS)
      get_target_property(value ${dep} ${property})
      if(value)
        string(APPEND definition "  set_property(TARGET ${dep} PROPERTY ${property} \"${value}\")\n")
      endif()
    endforeach()
    string(APPEND definition "endif()\n")
    set_property(GLOBAL APPEND PROPERTY LUMERATH_PACKAGE_DEPS ${dep})
    set_property(GLOBAL APPEND_STRING PROPERTY LUMERATH_PACKAGE_DEP_DEFINITIONS "${definition}")
  endforeach()
endfunction()

# lumerath_benchmark(NAME SOURCES... LIBS ...): one Google Benchmark program.
function(lumerath_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE LUMERATH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# lumerath_fuzz_target(NAME SOURCES... LIBS... CORPUS DIR): one libFuzzer entry point over its
# seed corpus DIR. Every build runs the entry once over each file of DIR as the test
# NAME_corpus_test, so the target keeps compiling and no seed (nor any input a fuzzer once
# found) crashes it again. With LUMERATH_FUZZ the fuzzer NAME itself is built too, as part
# of the target `lumerath_fuzz`.
function(lumerath_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  lumerath_test(${name}_corpus_test
    SOURCES ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus_replay_test.cpp
    LIBS ${ARG_LIBS})
  target_compile_definitions(${name}_corpus_test PRIVATE
    LUMERATH_FUZZ_TARGET=${name} LUMERATH_FUZZ_CORPUS="${ARG_CORPUS}")
  if(LUMERATH_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(lumerath_fuzz ${name})
  endif()
endfunction()
