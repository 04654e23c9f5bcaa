cardduel_tests(hub_tests hub DEPS cd_scenes cd_client)
