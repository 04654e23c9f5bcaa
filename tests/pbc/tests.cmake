cardduel_tests(pbc_tests pbc DEPS cd_pbc)
