// The leisure lobby: shows how many leisure matches are left today and starts leisure
// matchmaking; when the server pairs the player, it enters the duel with the match reply.
#pragma once

#include <memory>
#include <optional>

#include "app/utils/Window.h"

namespace cardduel {

class MatchLoadingCom;

class LeisureMatchingLayer : public Window {
 public:
  // The lobby's own z-order for the matching overlay, above its content.
  static constexpr int kOverlayZ = 99;

  LeisureMatchingLayer();

  bool matching() const { return loadingCom_ != nullptr; }

 private:
  struct Counters {
    int leftMatchTotal = 0;
    int leftPropAddTotal = 0;
  };

  void startMatching();
  void showCounters(const Counters& counters);
  // A refused request or a failed match: the overlay goes and the hub's music comes back.
  void stopMatching();

  std::optional<Counters> matchInfo_;
  std::shared_ptr<MatchLoadingCom> loadingCom_;
};

}  // namespace cardduel
