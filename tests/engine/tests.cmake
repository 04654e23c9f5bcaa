cardduel_tests(engine_tests engine DEPS cd_engine)
