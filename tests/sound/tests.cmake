# Soundness: seeded mutations of what arrives from outside, random touches over every screen,
# replies with absent, extreme and odd values, cut connections and killed writes. Short runs by
# default; CARDDUEL_SOUND_ROUNDS makes the long ones.
cardduel_tests(sound_tests sound SERIAL DEPS cd_client cd_server)
if(TARGET sound_tests)
  target_sources(sound_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerHarness.cpp)
  target_compile_definitions(sound_tests PRIVATE CARDDUEL_SERVER_PROGRAM="$<TARGET_FILE:cardduel-server>")
  add_dependencies(sound_tests cardduel-server)
endif()
