# The duel's screens on the real client, fed scripted duel messages: the full board, every prompt
# layer, the effects, the toss and the result screens. CARDDUEL_SIZE sets the window
# (540x1170 by default) and CARDDUEL_SHOTS a folder for screenshots of each state.
cardduel_tests(duelview_tests duelview DEPS cd_scenes cd_client)
