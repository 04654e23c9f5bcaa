# The login road's tests; the end-to-end ones start the built server as a child process.
cardduel_tests(login_tests login SERIAL DEPS cd_client cd_server)
if(TARGET login_tests)
  target_sources(login_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_include_directories(login_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server)
  target_compile_definitions(login_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(login_tests cardduel-server)
endif()
