# The way into a duel from the hub; the live test starts the built server as a child process.
cardduel_tests(lobby_tests lobby SERIAL DEPS cd_scenes cd_client cd_server)
if(TARGET lobby_tests)
  target_sources(lobby_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_include_directories(lobby_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../hub)
  target_compile_definitions(lobby_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(lobby_tests cardduel-server)
endif()
