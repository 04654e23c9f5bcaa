# The palette reader's tests write their pictures with libpng and zlib.
cardduel_tests(engine_tests engine DEPS cd_engine PNG::PNG ZLIB::ZLIB)
