// The end of one message's play. Copies share one state, so whoever calls first ends the play and
// every later call is ignored: a handler can never complete a message twice.
#pragma once

#include <functional>
#include <memory>

namespace cardduel {

class Completion {
 public:
  Completion() = default;
  explicit Completion(std::function<void()> onDone)
      : state_(std::make_shared<State>(State{std::move(onDone), false})) {}

  void operator()() const {
    if (!state_ || state_->done) return;
    state_->done = true;
    if (auto fn = std::move(state_->onDone)) fn();
  }
  bool done() const { return !state_ || state_->done; }

 private:
  struct State {
    std::function<void()> onDone;
    bool done;
  };
  std::shared_ptr<State> state_;
};

// Waits for several parts of one animation. Starts at 0; each started part adds 1, each finished
// part takes 1 away, and the owner takes 1 away once all parts are started; the completion runs
// when the count reaches -1, so exactly once after the last part, even if parts end at once.
class PartCounter {
 public:
  static std::shared_ptr<PartCounter> make(Completion done) {
    return std::shared_ptr<PartCounter>(new PartCounter(std::move(done)));
  }

  void started() { ++count_; }
  void finished() {
    if (--count_ == -1) done_();
  }
  // A callback for one started part.
  static std::function<void()> part(const std::shared_ptr<PartCounter>& counter) {
    counter->started();
    return [counter] { counter->finished(); };
  }

 private:
  explicit PartCounter(Completion done) : done_(std::move(done)) {}
  int count_ = 0;
  Completion done_;
};

}  // namespace cardduel
