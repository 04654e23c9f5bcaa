// The leisure lobby: shows how many leisure matches are left today and starts leisure
// matchmaking; when the server pairs the player, it enters the duel with the match reply.
#pragma once

#include <memory>
#include <optional>

#include "app/layer/duel/MatchEntry.h"
#include "app/utils/Window.h"

namespace cardduel {

class LeisureMatchingLayer : public Window {
 public:
  LeisureMatchingLayer();

  bool matching() const { return overlay_.shown(); }

 private:
  struct Counters {
    int leftMatchTotal = 0;
    int leftPropAddTotal = 0;
  };

  void startMatching();
  void showCounters(const Counters& counters);

  std::optional<Counters> matchInfo_;
  MatchOverlay overlay_;
};

}  // namespace cardduel
