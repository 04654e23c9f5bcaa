// The legion race screens the race lobby opens: the race entry (the legion's and the player's
// records, the standings, and the start of race matchmaking into a duel) and the race ranking of
// legions (a podium for places 1 to 3 and a list from place 4 on).
#pragma once

#include <memory>
#include <vector>

#include "app/utils/Window.h"
#include "lobby/legion.pb.h"

namespace eng {
class ListView;
}

namespace cardduel {

class MatchLoadingCom;

class TMatchJinRuLayer : public Window {
 public:
  static constexpr int kOverlayZ = 99;

  TMatchJinRuLayer();

  bool matching() const { return loadingCom_ != nullptr; }

 private:
  void fill(const server_pb::RspGetLegionRaceMatchInfo& reply);
  template <class Items, class Name>
  void fillSlots(eng::ListView* slots, const Items& items, Name name);
  void startMatching();
  void stopMatching();

  std::shared_ptr<MatchLoadingCom> loadingCom_;
};

class TMatchBangDanLayer : public Window {
 public:
  TMatchBangDanLayer(const std::vector<server_pb::LegionRaceRankItem>& ranks, int myRank);
};

}  // namespace cardduel
