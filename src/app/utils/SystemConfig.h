// Settings the server sends at log-in, kept for the whole run.
#pragma once

#include <optional>

#include "lobby/rank_quest.pb.h"

namespace cardduel {

class SystemConfig {
 public:
  struct ClientConfig {
    int battleMinRoundCnt = 0;  // rounds a duel must last before it counts
  };

  static SystemConfig& get();

  // Replaces the client settings with those of the client-configuration reply (0 when absent).
  void setClientConfig(std::optional<int> battleMinRoundCnt) { clientConfig = {battleMinRoundCnt.value_or(0)}; }
  void setClientConfig(const server_pb::ClientConfig& config) {
    setClientConfig(config.has_battleminroundcnt() ? std::optional<int>(config.battleminroundcnt()) : std::nullopt);
  }

  ClientConfig clientConfig;
};

}  // namespace cardduel
