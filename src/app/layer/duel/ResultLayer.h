// The end of a duel: win, loss or draw, the experience and the mode's record, a friend request to
// the rival, and a tap anywhere else back to the lobby of the mode just played.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

  ResultLayer(const server_pb::PushBattleOver& over, std::uint32_t rivalUid, Player me, Callbacks callbacks);

  // The lobby a mode returns to; none for a duel of no known mode.
  static std::optional<std::string> modeName(int battleId);

 private:
  void showModeBlocks(const server_pb::PushBattleOver& over);

  std::uint32_t rivalUid_;
  Callbacks callbacks_;
};

}  // namespace cardduel
