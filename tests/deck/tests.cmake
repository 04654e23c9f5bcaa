# The plain deck rules, the deck code and the editor's working copy, without screens.
cardduel_tests(deck_tests deck DEPS cd_domain)
