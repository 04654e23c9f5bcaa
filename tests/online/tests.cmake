# The client's session against the stand-in server, both in one process.
cardduel_tests(online_tests online DEPS cd_utils cd_server)
