// The end of a duel: win, loss or draw, the experience and the mode's record, a friend request to
// the rival, and a tap anywhere else back to the lobby of the mode just played.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/layer/duel/RankBadge.h"
#include "app/utils/Window.h"

namespace server_pb {
class PushBattleOver;
}

namespace cardduel {

class ResultLayer : public Window {
 public:
  struct Player {
    std::string nickName;
    std::string legionName;
    int avatarId = 0;
    int avatarBoxId = 0;
  };
  struct Callbacks {
    std::function<void(std::uint32_t rivalUid)> onFriendRequest;
    std::function<void(std::optional<std::string> modeName)> onLeave;
  };

  ResultLayer(const server_pb::PushBattleOver& over, std::uint32_t friendID, Player me, Callbacks callbacks);

  // The lobby a mode returns to; none for a duel of no known mode.
  static std::optional<std::string> modeName(int battleId);

 private:
  void showModeBlocks(const server_pb::PushBattleOver& over);
  void playOutcome(int result);
  void animateRank(int toDan, int toStar);
  void playStep(const RankStepPlan& step);
  // Slides a new tier picture and number in from `offset` while the shown ones leave.
  void slideRank(int dan, float direction);
  static void slideAcross(eng::Node& leaving, eng::Node& coming, eng::Vec2 by);

  std::uint32_t friendID_;
  RankBadge badge_;
  eng::Text* spareNumber_ = nullptr;
  eng::Vec2 tierHome_;
  eng::Vec2 numberHome_;
  int now_duan = 0;
  int now_star = 0;
  bool left_ = false;
  Callbacks callbacks_;
};

}  // namespace cardduel
