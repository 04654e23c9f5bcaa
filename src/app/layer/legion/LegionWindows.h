// The legion windows and the leaderboards, registered by name for the hub and the race lobby.
#pragma once

namespace cardduel {

// "TeamScene", "CardRankLayer" (from the season lobby with its close call-back), "TMatchJinRuLayer"
// and "TMatchBangDanLayer" (with the lobby's race information reply as its argument).
void registerLegionWindows();

}  // namespace cardduel
