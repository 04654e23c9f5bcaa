// Settings the server sends at log-in, kept for the whole run.
#pragma once

#include <optional>

namespace cardduel {

class SystemConfig {
 public:
  struct ClientConfig {
    int battleMinRoundCnt = 0;  // rounds a duel must last before it counts
  };

  static SystemConfig& get();

  // Replaces the client settings with those of the client-configuration reply (0 when absent).
  void setClientConfig(std::optional<int> battleMinRoundCnt) { clientConfig = {battleMinRoundCnt.value_or(0)}; }

  ClientConfig clientConfig;
};

}  // namespace cardduel
