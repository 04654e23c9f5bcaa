# The social features: the server's chat, friends, legions and trading post over loopback with the
# server harness, and the social windows on the hub with its fake world.
cardduel_tests(social_tests social DEPS cd_server cd_scenes cd_client)
if(TARGET social_tests)
  target_sources(social_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp ${CMAKE_CURRENT_LIST_DIR}/SocialWorld.cpp)
  target_include_directories(social_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server ${CMAKE_CURRENT_LIST_DIR}/../hub)
  target_compile_definitions(social_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(social_tests cardduel-server)
endif()
# Real clients by taps against one server: a legion founded, joined and run; friends, a private
# chat and one offer taken by two players at once. Each starts its own server on free ports.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  foreach(play legion_play trade_play)
    add_test(NAME social.${play}
             COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/drive/${play}.py ${CMAKE_BINARY_DIR}
                     ${CMAKE_BINARY_DIR}/pictures/${play})
    # Alone: they tap and wait in real time, like a player, and a crowded machine makes them miss.
    set_tests_properties(social.${play} PROPERTIES TIMEOUT 400 RUN_SERIAL TRUE ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endif()
