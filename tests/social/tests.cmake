# The social features: the server's chat, friends, legions and trading post over loopback with the
# server harness, and the social windows on the hub with its fake world.
cardduel_tests(social_tests social DEPS cd_server cd_scenes cd_client)
if(TARGET social_tests)
  target_sources(social_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp ${CMAKE_CURRENT_LIST_DIR}/SocialWorld.cpp)
  target_include_directories(social_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server ${CMAKE_CURRENT_LIST_DIR}/../hub)
  target_compile_definitions(social_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(social_tests cardduel-server)
endif()
