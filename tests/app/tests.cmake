cardduel_tests(app_tests app DEPS cd_utils cd_component cd_scenes)
