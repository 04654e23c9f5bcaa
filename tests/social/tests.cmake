# The social features over loopback: chat, friends, legions and the trading post, with the server
# harness of the server's tests.
cardduel_tests(social_tests social DEPS cd_server)
if(TARGET social_tests)
  target_sources(social_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp ${CMAKE_CURRENT_LIST_DIR}/SocialWorld.cpp)
  target_include_directories(social_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server)
  target_compile_definitions(social_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(social_tests cardduel-server)
endif()
