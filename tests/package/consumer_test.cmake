# Installs the build into a scratch prefix, builds tests/package/consumer against that prefix
# alone and runs its programs. Run by ctest as `cmake -P` with:
#   BUILD_DIR, WORK_DIR, SOURCE_DIR, GENERATOR, CXX_COMPILER, LAUNCHER
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/writable)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "consumer test: ${what} failed (${status}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ${out}")
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
# Only the installed prefix is on the search path: nothing of the source or build tree.
run("configuring the consumer" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/consumer
    -B ${WORK_DIR}/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
run("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run("start_game" ${WORK_DIR}/build/start_game ${SOURCE_DIR}/assets ${WORK_DIR}/writable)
if(EXISTS ${WORK_DIR}/build/start_game_sdl)
  run("start_game_sdl" ${WORK_DIR}/build/start_game_sdl ${SOURCE_DIR}/assets ${WORK_DIR}/writable)
endif()
if(EXISTS ${WORK_DIR}/build/load_phone_library)
  run("load_phone_library" ${WORK_DIR}/build/load_phone_library)
endif()
