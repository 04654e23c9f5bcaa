# The server's tests; the harness starts the built program for the tests that kill it.
cardduel_tests(server_tests server DEPS cd_server)
if(TARGET server_tests)
  target_sources(server_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ServerHarness.cpp)
  target_compile_definitions(server_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(server_tests cardduel-server)
endif()
