cardduel_tests(referee_tests referee DEPS cd_referee fmt::fmt)
# The duels are dealt from the shipped catalogue; every case plays into the same client mirror.
target_compile_definitions(referee_tests PRIVATE CARDDUEL_DATA_DIR="${CMAKE_SOURCE_DIR}/assets/data")
target_sources(referee_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/referee/ClientMirror.cpp)
