cardduel_tests(login_tests login DEPS cd_client)
