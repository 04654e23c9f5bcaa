# The way into a duel from the hub; the live test starts the built server as a child process.
cardduel_tests(lobby_tests lobby SERIAL DEPS cd_scenes cd_client cd_server)
if(TARGET lobby_tests)
  target_sources(lobby_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_include_directories(lobby_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../hub)
  target_compile_definitions(lobby_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(lobby_tests cardduel-server)
endif()
# Two headless clients duel each other by taps on a server of their own, for some minutes of real
# time; each has its own ports, so it may run beside the others.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME LiveDuel.TwoClientsDuelEachOtherByTaps
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/drive/duel_play.py ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/pictures/duel_play)
  set_tests_properties(LiveDuel.TwoClientsDuelEachOtherByTaps PROPERTIES TIMEOUT 1200
                       ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()
