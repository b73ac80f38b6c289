# CTest labels, so that a group of tests can be run on its own (`ctest -L unit`, `-L e2e`):
#   unit    in-process tests of one layer (the default)
#   server  the local game server's own tests (tests/server)
#   e2e     tests that run whole programs: the desktop host, the server and the game against it
#   jvm     the Java bridge's tests, each in a real JVM
#   fuzz    the fuzz targets run once over their seed corpora
#   tools   the native and script tools (tests/tools)
#   package the installed package built against from outside (tests/package)
# One label a test: the discovered tests' properties pass through GoogleTest's module as one
# flat list, which cannot carry a list of labels.
set(LUMERATH_END_TO_END_TESTS
  app_account_faults_test app_full_game_test app_headless_run_test app_phone_renderer_test
  gameplay_dev_round_run_test host_events_test net_client_server_test platform_phone_library_test
  purchase_fault_test screens_server_test)

# lumerath_test_label(OUT NAME): the label of the test program NAME defined in the current folder.
function(lumerath_test_label out name)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  if(name MATCHES "_corpus_test$")
    set(group fuzz)
  elseif(name MATCHES "^platform_jvm_")
    set(group jvm)
  elseif(name IN_LIST LUMERATH_END_TO_END_TESTS)
    set(group e2e)
  elseif(folder STREQUAL "server" OR folder STREQUAL "tools" OR folder STREQUAL "package")
    set(group ${folder})
  else()
    set(group unit)
  endif()
  set(${out} ${group} PARENT_SCOPE)
endfunction()
