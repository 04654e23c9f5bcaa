cardduel_tests(battle_tests battle DEPS cd_scenes)
