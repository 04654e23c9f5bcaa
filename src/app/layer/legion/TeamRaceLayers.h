// The legion race screens the race lobby opens: the race entry (the legion's and the player's
// records, the standings, and the start of race matchmaking into a duel) and the race ranking of
// legions (a podium for places 1 to 3 and a list from place 4 on).
#pragma once

#include <memory>
#include <vector>

#include "app/layer/duel/MatchEntry.h"
#include "app/utils/Window.h"
#include "lobby/legion.pb.h"

namespace eng {
class ListView;
}

namespace cardduel {

class TMatchJinRuLayer : public Window {
 public:
  TMatchJinRuLayer();

  bool matching() const { return overlay_.shown(); }

 private:
  void fill(const server_pb::RspGetLegionRaceMatchInfo& reply);
  template <class Items, class Name>
  void fillSlots(eng::ListView* slots, const Items& items, Name name);
  void startMatching();

  MatchOverlay overlay_;
};

class TMatchBangDanLayer : public Window {
 public:
  TMatchBangDanLayer(const std::vector<server_pb::LegionRaceRankItem>& ranks, int myRank);
};

}  // namespace cardduel
