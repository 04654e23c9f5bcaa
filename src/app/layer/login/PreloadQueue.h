// The twelve requests that fill the player's models after a login, one at a time: the awaited
// reply moves the bar, and the next request follows the bar's pause. A message out of turn moves
// nothing, so no step is sent twice and the hub is entered once.
#pragma once

#include <array>
#include <optional>

#include "app/pbc/MessageIds.h"

namespace cardduel {

struct PreloadStep {
  int progress;  // percent shown when the step's reply arrives
  pbc::MessageId request;
  pbc::MessageId reply;
};

inline constexpr std::size_t kPreloadSteps = 12;
const std::array<PreloadStep, kPreloadSteps>& preloadSteps();

class PreloadQueue {
 public:
  struct Next {
    enum What { Wait, Send, EnterHub } what = Wait;
    pbc::MessageId request = 0;
  };

  // The first request; nothing once started.
  std::optional<pbc::MessageId> start();
  // The progress to show when `id` completes the awaited step.
  std::optional<int> onMessage(pbc::MessageId id);
  // After the bar's pause: the next request, or entering the hub exactly once.
  Next afterPause();

  bool started() const { return state_ != State::Idle; }
  bool finished() const { return state_ == State::Done; }

 private:
  enum class State { Idle, Awaiting, Pausing, Done };
  State state_ = State::Idle;
  std::size_t step_ = 0;
};

}  // namespace cardduel
