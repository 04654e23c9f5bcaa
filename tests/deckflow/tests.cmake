# A player's way from a drawn pack to a shared deck: the client's session, the deck screens and the
# stand-in server in one process.
cardduel_tests(deckflow_tests deckflow DEPS cd_scenes cd_server)
if(TARGET deckflow_tests)
  target_sources(deckflow_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/ServerHarness.cpp)
  target_include_directories(deckflow_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/server)
  target_compile_definitions(deckflow_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(deckflow_tests cardduel-server)
endif()
