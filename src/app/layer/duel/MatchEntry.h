// What the three match lobbies share: the matching overlay they show while the server searches,
// and the way into the duel scene once it has found an opponent.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace server_pb {
class ProtoUserInfo;
class RspMatchInfo;
}  // namespace server_pb

namespace dlxduel_pb {
class BaseUserInfo;
}

namespace google::protobuf {
class Message;
}

namespace cardduel {

class MatchLoadingCom;
class Window;

// At most one overlay per lobby, above the lobby's content.
class MatchOverlay {
 public:
  static constexpr int kOverlayZ = 99;

  explicit MatchOverlay(eng::Node& lobby) : lobby_(lobby) {}
  MatchOverlay(const MatchOverlay&) = delete;
  MatchOverlay& operator=(const MatchOverlay&) = delete;

  bool shown() const { return overlay_ != nullptr; }
  void show();
  // A refused request or a failed match: the overlay goes and the hub's music comes back. Does
  // nothing while no overlay is shown.
  void dismiss();

 private:
  eng::Node& lobby_;
  std::shared_ptr<MatchLoadingCom> overlay_;
};

struct DuelFace;
// The local player as the duel shows it, from the profile.
DuelFace localDuelFace();
// A player as the duel shows it, from the match reply's record or the restore record's. A record
// without a level keeps the face's own.
DuelFace duelFaceOf(const server_pb::ProtoUserInfo& player);
DuelFace duelFaceOf(const dlxduel_pb::BaseUserInfo& player);

// Enters the duel scene for a successful match reply; `backScene` names the lobby.
void enterMatchedDuel(const std::string& backScene, const server_pb::RspMatchInfo& reply);

// A lobby's answer to the match reply ("EnterBattleInfo"): a failure takes the overlay away; a
// success reaches only the lobby whose overlay waits for it, which closes first, dropping its
// listeners so that a repeated reply cannot enter the duel again, and enters it.
void onMatchReply(Window& lobby, MatchOverlay& overlay, const std::string& backScene,
                  const google::protobuf::Message& message);

}  // namespace cardduel
