# The hub's tests; the live test starts the built server as a child process.
cardduel_tests(hub_tests hub SERIAL DEPS cd_scenes cd_client cd_server)
if(TARGET hub_tests)
  target_sources(hub_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_compile_definitions(hub_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(hub_tests cardduel-server)
endif()
