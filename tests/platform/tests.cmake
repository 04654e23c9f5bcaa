cardduel_tests(platform_tests platform DEPS cd_utils)
