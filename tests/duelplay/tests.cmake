# The real duel scene against the referee in process, answered by touches on the screen.
cardduel_tests(duelplay_tests duelplay DEPS cd_scenes cd_referee)
if(TARGET duelplay_tests)
  target_compile_definitions(duelplay_tests PRIVATE CARDDUEL_DATA_DIR="${CMAKE_SOURCE_DIR}/assets/data")
endif()
