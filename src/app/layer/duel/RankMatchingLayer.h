// The season rank lobby: the player's rank, best rank, rank protections and the season's closing
// date; starts ranked matchmaking and opens the season manual and the leaderboards.
#pragma once

#include "app/layer/duel/MatchEntry.h"
#include "app/utils/Window.h"

namespace server_pb {
class RspGetSeasonInfo;
}

namespace cardduel {

class RankMatchingLayer : public Window {
 public:
  // `data` is the successful season information reply.
  explicit RankMatchingLayer(const server_pb::RspGetSeasonInfo& data);

  bool matching() const { return overlay_.shown(); }

 private:
  void show(const server_pb::RspGetSeasonInfo& data);
  void startMatching();
  void openLeaderboards();

  MatchOverlay overlay_;
  eng::Node::Ptr leaderboards_;
};

}  // namespace cardduel
