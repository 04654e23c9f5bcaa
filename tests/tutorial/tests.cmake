# The tutorial courses: their beats on a miniature board, and both courses played by touches from
# the hub against the built server, which starts as a child process.
cardduel_tests(tutorial_tests tutorial SERIAL DEPS cd_scenes cd_client cd_server)
if(TARGET tutorial_tests)
  target_sources(tutorial_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_include_directories(tutorial_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../hub)
  target_compile_definitions(tutorial_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(tutorial_tests cardduel-server)
endif()
