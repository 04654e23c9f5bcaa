# The shop's screens against the real local server, reached by taps from the hub.
cardduel_tests(shopui_tests shopui SERIAL DEPS cd_scenes cd_client cd_server)
if(TARGET shopui_tests)
  target_sources(shopui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_include_directories(shopui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../hub)
  target_compile_definitions(shopui_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(shopui_tests cardduel-server)
endif()
