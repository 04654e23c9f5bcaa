# The deck and shop handlers of the server, over loopback with the server harness.
cardduel_tests(shop_tests shop DEPS cd_server)
if(TARGET shop_tests)
  target_sources(shop_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/ServerHarness.cpp)
  target_include_directories(shop_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/server)
  target_compile_definitions(shop_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(shop_tests cardduel-server)
endif()
