#include "app/battle/DuelPump.h"

#include "engine/core/Log.h"

namespace cardduel {

DuelPump::DuelPump(Player play) : play_(std::move(play)) {}

// A completion that arrives after the duel is gone changes nothing.
DuelPump::~DuelPump() { freezed_.reset(); }

void DuelPump::step() {
  if (*freezed_ || queue_.empty()) return;
  DuelReply reply = std::move(queue_.front());
  queue_.pop_front();
  *freezed_ = true;
  std::weak_ptr<bool> flag = freezed_;
  Completion done([flag] {
    if (auto f = flag.lock()) *f = false;
  });
  // A handler that throws must not freeze the duel: its message counts as played.
  try {
    play_(reply, done);
  } catch (...) {
    eng::reportError("duel message", std::current_exception());
    done();
  }
}

}  // namespace cardduel
