// The duel's message queue and its player: one message at a time, at most one start per frame,
// and the next only after the running one has completed.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "app/battle/Completion.h"
#include "app/battle/DuelReply.h"

namespace cardduel {

class DuelPump {
 public:
  using Player = std::function<void(const DuelReply&, Completion)>;

  explicit DuelPump(Player play);
  ~DuelPump();
  DuelPump(const DuelPump&) = delete;
  DuelPump& operator=(const DuelPump&) = delete;

  void push(DuelReply reply) { queue_.push_back(std::move(reply)); }
  // Called once per frame.
  void step();

  bool isFreezed() const { return *freezed_; }
  std::size_t pending() const { return queue_.size(); }

 private:
  Player play_;
  std::deque<DuelReply> queue_;
  // Shared with the completions, which may outlive the pump on a timer.
  std::shared_ptr<bool> freezed_ = std::make_shared<bool>(false);
};

}  // namespace cardduel
