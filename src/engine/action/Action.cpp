/*
 * Implements actions that change a node over time, and the factory functions that build them.
 * startWithTarget() resets an action and lets it read the node's starting values; step() then adds
 * frame time and turns it into progress for update(). Sequence, Spawn and Repeat override step()
 * to drive their inner actions, and pass on time a finished action did not use through overflow().
 * Running state lives in the action itself, so one instance serves one node at a time; clone()
 * makes an independent copy that has to be started first.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/scene/Node.h"

namespace eng {

// Clears all progress, which is what lets Repeat run the same inner action again.
void FiniteAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  overflow_ = 0;
  started_ = false;
}

void FiniteAction::step(float dt) {
  started_ = true;
  elapsed_ += dt;
  // A zero duration goes straight to 1 and avoids the division. With duration 0.5 and 0.4 elapsed,
  // a step of 0.2 gives progress 1 and an overflow of 0.1.
  const float t = duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 1.f;
  update(t);
  overflow_ = std::max(0.f, elapsed_ - duration_);
}

namespace ease {
float linear(float t) { return t; }
float in(float t) { return t * t; }
float out(float t) { return t * (2 - t); }
// The two halves meet at 0.5, where both formulas give 0.5.
float inOut(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float sineOut(float t) { return std::sin(t * glm::half_pi<float>()); }
float sineInOut(float t) { return -0.5f * (std::cos(glm::pi<float>() * t) - 1); }
// Overshoots before settling: at 0.5 it returns about 1.088. Functions driven by it must accept
// progress above 1.
float backOut(float t) {
  constexpr float s = 1.70158f;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
// Pulls back first: at 0.5 it returns about -0.088, so progress can be negative.
float backIn(float t) {
  constexpr float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}
float elasticOut(float t) {
  // The formula gives about 1.0005 at 1, so the ends are returned as they are to land exactly.
  if (t <= 0 || t >= 1) return t;
  constexpr float period = 0.3f;
  return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * glm::two_pi<float>() / period) + 1;
}
float bounceOut(float t) {
  // Four arcs that reach 1 where they join. Each later branch shifts t to the middle of its arc,
  // whose lowest values are 0.75, 0.9375 and 0.984375.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
  if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
  return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}
// The formula alone would stop at about 0.999, so the end is set to 1.
float exponentialOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
}  // namespace ease

namespace {

// An action whose whole behaviour is a function of progress, set up at start.
class Tween final : public FiniteAction {
 public:
  using Start = std::function<std::function<void(float)>(Node*)>;
  Tween(float d, Start start) : FiniteAction(d), start_(std::move(start)) {}
  void startWithTarget(Node* target) override {
    FiniteAction::startWithTarget(target);
    // The node is read here, not when the factory was called, so a tween inside a sequence begins
    // from wherever the step before left the node.
    apply_ = start_(target);
  }
  void update(float t) override {
    if (apply_) apply_(t);
  }
  // Copies the recipe but not `apply_`, which is bound to the old node.
  ActionPtr clone() const override { return std::make_shared<Tween>(duration_, start_); }

 private:
  std::function<void(float)> apply_;  // read every frame: beside the timing fields
  Start start_;
};

FinitePtr makeTween(Seconds d, Tween::Start start) { return std::make_shared<Tween>(d.value, std::move(start)); }

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  // The clamp is for easings that leave the range 0 to 1: from 0 to 255 at progress 1.088 gives
  // 277, which would wrap to 21 as a byte.
  return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

// Calls its function once per start. Having no length, it gets its update in the first step.
class Instant final : public FiniteAction {
 public:
  explicit Instant(std::function<void(Node*)> fn) : FiniteAction(0), fn_(std::move(fn)) {}
  void update(float) override {
    if (done_) return;
    done_ = true;
    // The function may remove the node and destroy this action with it, so a local copy is what
    // runs.
    auto fn = fn_;
    fn(target_);
  }
  void startWithTarget(Node* target) override {
    FiniteAction::startWithTarget(target);
    done_ = false;
  }
  ActionPtr clone() const override { return std::make_shared<Instant>(fn_); }

 private:
  std::function<void(Node*)> fn_;
  bool done_ = false;
};

// Unchecked: it relies on a finite action's clone() returning a finite action too.
FinitePtr asFinite(const ActionPtr& a) { return std::static_pointer_cast<FiniteAction>(a); }

class Sequence final : public FiniteAction {
 public:
  // The base is initialised before `steps_`, so the total is taken before the vector is moved
  // away.
  explicit Sequence(std::vector<FinitePtr> steps) : FiniteAction(total(steps)), steps_(std::move(steps)) {}
  void startWithTarget(Node* target) override {
    FiniteAction::startWithTarget(target);
    index_ = 0;
    if (!steps_.empty()) steps_[0]->startWithTarget(target);
  }
  // One frame can finish several steps. With steps of 0.2 and 0.3 and a dt of 0.25, the first ends
  // with 0.05 left over, and the second starts and receives that 0.05 in the same frame.
  void step(float dt) override {
    started_ = true;
    float remaining = dt;
    while (index_ < steps_.size()) {
      FiniteAction& cur = *steps_[index_];
      cur.step(remaining);
      if (!cur.isDone()) return;
      remaining = cur.overflow();
      if (++index_ < steps_.size()) steps_[index_]->startWithTarget(target_);
    }
    overflow_ = remaining;
    elapsed_ = duration_;
  }
  // Needs `started_` because an empty sequence has no steps left from the beginning; it ends with
  // its first step().
  bool isDone() const override { return started_ && index_ >= steps_.size(); }
  void update(float) override {}
  ActionPtr clone() const override {
    std::vector<FinitePtr> copy;
    for (auto& s : steps_) copy.push_back(asFinite(s->clone()));
    return std::make_shared<Sequence>(std::move(copy));
  }

 private:
  static float total(const std::vector<FinitePtr>& steps) {
    float sum = 0;
    for (auto& s : steps) sum += s ? s->duration() : 0;
    return sum;
  }
  std::vector<FinitePtr> steps_;
  size_t index_ = 0;
};

class Spawn final : public FiniteAction {
 public:
  explicit Spawn(std::vector<FinitePtr> parts) : FiniteAction(longest(parts)), parts_(std::move(parts)) {}
  void startWithTarget(Node* target) override {
    FiniteAction::startWithTarget(target);
    for (auto& p : parts_) p->startWithTarget(target);
  }
  void step(float dt) override {
    started_ = true;
    float leftover = dt;
    bool all = true;
    for (auto& p : parts_) {
      // A finished part is left alone while longer ones go on.
      if (!p->isDone()) p->step(dt);
      if (!p->isDone()) all = false;
      leftover = std::min(leftover, p->overflow());
    }
    if (all) {
      elapsed_ = duration_;
      overflow_ = leftover;
    }
  }
  bool isDone() const override {
    return started_ && std::all_of(parts_.begin(), parts_.end(), [](auto& p) { return p->isDone(); });
  }
  void update(float) override {}
  ActionPtr clone() const override {
    std::vector<FinitePtr> copy;
    for (auto& p : parts_) copy.push_back(asFinite(p->clone()));
    return std::make_shared<Spawn>(std::move(copy));
  }

 private:
  static float longest(const std::vector<FinitePtr>& parts) {
    float m = 0;
    for (auto& p : parts) m = std::max(m, p ? p->duration() : 0.f);
    return m;
  }
  std::vector<FinitePtr> parts_;
};

// Repeats `inner` a number of times, or forever when `times` is negative.
class Repeat final : public FiniteAction {
 public:
  // An endless repeat reports duration 0, so it adds nothing to the length of a container. `inner`
  // is read here and must not be null.
  Repeat(FinitePtr inner, int times)
      : FiniteAction(times < 0 ? 0 : inner->duration() * static_cast<float>(times)), inner_(std::move(inner)), times_(times) {}
  void startWithTarget(Node* target) override {
    FiniteAction::startWithTarget(target);
    done_ = 0;
    if (times_ != 0) inner_->startWithTarget(target);
  }
  void step(float dt) override {
    started_ = true;
    float remaining = dt;
    // A zero-length inner action runs once a frame, never in a tight loop.
    int rounds = 0;
    // The cap bounds the work of very short actions: an inner length of 0.001 and a dt of 0.1
    // would need 100 rounds, so the loop stops after 64 and drops the rest of that frame's time.
    while (!finished() && rounds++ < kMaxRoundsPerFrame) {
      inner_->step(remaining);
      if (!inner_->isDone()) return;
      remaining = inner_->overflow();
      ++done_;
      // The restart reads the node again, so a repeated moveBy continues from where the last round
      // ended.
      if (!finished()) inner_->startWithTarget(target_);
      // With a zero-length inner action, three repeats therefore take three frames.
      if (inner_->duration() <= 0 || remaining <= 0) break;
    }
    if (finished()) {
      elapsed_ = duration_;
      overflow_ = remaining;
    }
  }
  bool isDone() const override { return started_ && finished(); }
  void update(float) override {}
  // The inner action is cloned as well, or both copies would advance the same progress.
  ActionPtr clone() const override { return std::make_shared<Repeat>(asFinite(inner_->clone()), times_); }

 private:
  static constexpr int kMaxRoundsPerFrame = 64;
  bool finished() const { return times_ >= 0 && done_ >= times_; }
  FinitePtr inner_;
  int times_;
  int done_ = 0;
};

class Eased final : public FiniteAction {
 public:
  Eased(FinitePtr inner, Easing e) : FiniteAction(inner->duration()), inner_(std::move(inner)), easing_(e) {}
  void startWithTarget(Node* target) override {
    FiniteAction::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  // The base step() keeps the time, and the inner action receives progress only. It must therefore
  // do its work in update(), as tweens and instants do; the containers work in step(), which is
  // not called here.
  void update(float t) override { inner_->update(easing_(t)); }
  ActionPtr clone() const override { return std::make_shared<Eased>(asFinite(inner_->clone()), easing_); }

 private:
  FinitePtr inner_;
  Easing easing_;
};

}  // namespace

FinitePtr moveTo(Seconds d, Vec2 to) {
  return makeTween(d, [to](Node* n) {
    const Vec2 from = n->getPosition();
    return [n, from, to](float t) { n->setPosition(from + (to - from) * t); };
  });
}

FinitePtr moveBy(Seconds d, Vec2 by) {
  return makeTween(d, [by](Node* n) {
    const Vec2 from = n->getPosition();
    // Computed from the start position each time, so rounding does not add up, but a position set
    // by other code meanwhile is overwritten.
    return [n, from, by](float t) { n->setPosition(from + by * t); };
  });
}

FinitePtr scaleTo(Seconds d, float sx, float sy) {
  return makeTween(d, [sx, sy](Node* n) {
    const Vec2 from{n->getScaleX(), n->getScaleY()};
    return [n, from, sx, sy](float t) { n->setScale(from.x + (sx - from.x) * t, from.y + (sy - from.y) * t); };
  });
}

FinitePtr scaleTo(Seconds d, float s) { return scaleTo(d, s, s); }

FinitePtr scaleBy(Seconds d, float s) {
  return makeTween(d, [s](Node* n) {
    const Vec2 from{n->getScaleX(), n->getScaleY()};
    return [n, from, s](float t) {
      // A factor on the starting scale, which keeps the ratio of x to y: with s 2, halfway gives
      // 1.5 times both.
      const float k = 1 + (s - 1) * t;
      n->setScale(from.x * k, from.y * k);
    };
  });
}

FinitePtr rotateTo(Seconds d, float degrees) {
  return makeTween(d, [degrees](Node* n) {
    const float from = n->getRotation();
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node ends at 370, the same direction as 10.
    float diff = std::fmod(degrees - from, 360.f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return [n, from, diff](float t) { n->setRotation(from + diff * t); };
  });
}

FinitePtr rotateBy(Seconds d, float degrees) {
  return makeTween(d, [degrees](Node* n) {
    const float from = n->getRotation();
    return [n, from, degrees](float t) { n->setRotation(from + degrees * t); };
  });
}

FinitePtr fadeTo(Seconds d, uint8_t opacity) {
  return makeTween(d, [opacity](Node* n) {
    const uint8_t from = n->getOpacity();
    return [n, from, opacity](float t) { n->setOpacity(lerpByte(from, opacity, t)); };
  });
}

FinitePtr fadeIn(Seconds d) { return fadeTo(d, 255); }
FinitePtr fadeOut(Seconds d) { return fadeTo(d, 0); }

FinitePtr tintTo(Seconds d, Color3B c) {
  return makeTween(d, [c](Node* n) {
    const Color3B from = n->getColor();
    return [n, from, c](float t) {
      n->setColor({lerpByte(from.r, c.r, t), lerpByte(from.g, c.g, t), lerpByte(from.b, c.b, t)});
    };
  });
}

FinitePtr blink(Seconds d, int times) {
  return makeTween(d, [times](Node* n) {
    const bool original = n->isVisible();
    return [n, original, times](float t) {
      // The last update restores the visibility found at the start. With times 2 each slice is 0.5
      // of the progress, hidden in its first half and shown in its second.
      if (t >= 1) return n->setVisible(original);
      const float slice = 1.f / static_cast<float>(std::max(1, times));
      n->setVisible(std::fmod(t, slice) > slice / 2);
    };
  });
}

FinitePtr bezierTo(Seconds d, Vec2 c1, Vec2 c2, Vec2 end) {
  return makeTween(d, [c1, c2, end](Node* n) {
    const Vec2 p0 = n->getPosition();
    return [n, p0, c1, c2, end](float t) {
      const float u = 1 - t;
      // A cubic Bezier curve from the start position; `c1`, `c2` and `end` are positions, not
      // offsets from it.
      n->setPosition(u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * end);
    };
  });
}

FinitePtr jumpBy(Seconds d, Vec2 by, float height, int jumps) {
  return makeTween(d, [by, height, jumps](Node* n) {
    const Vec2 from = n->getPosition();
    return [n, from, by, height, jumps](float t) {
      const float frac = std::fmod(t * static_cast<float>(jumps), 1.f);
      // A parabola that is 0 at both ends of a jump and peaks at `height`. With two jumps,
      // progress 0.25 is the middle of the first, at full height.
      const float y = height * 4 * frac * (1 - frac);
      n->setPosition(from + by * t + Vec2{0, t >= 1 ? 0 : y});
    };
  });
}

FinitePtr delay(Seconds d) {
  // The empty function is what Tween::update() tests for; only the time passes.
  return makeTween(d, [](Node*) { return std::function<void(float)>{}; });
}

FinitePtr tween(Seconds d, std::function<void(float)> fn) {
  return makeTween(d, [fn](Node*) { return fn; });
}

FinitePtr callFunc(std::function<void()> fn) {
  return std::make_shared<Instant>([fn = std::move(fn)](Node*) {
    if (fn) fn();
  });
}

FinitePtr removeSelf() {
  return std::make_shared<Instant>([](Node* n) { n->removeFromParent(); });
}

FinitePtr show() {
  return std::make_shared<Instant>([](Node* n) { n->setVisible(true); });
}

FinitePtr hide() {
  return std::make_shared<Instant>([](Node* n) { n->setVisible(false); });
}

FinitePtr place(Vec2 p) {
  return std::make_shared<Instant>([p](Node* n) { n->setPosition(p); });
}

FinitePtr eased(FinitePtr inner, Easing e) { return std::make_shared<Eased>(std::move(inner), e ? e : ease::linear); }
// Repeat takes a negative count as endless, so one given here is raised to 0 and runs nothing.
FinitePtr repeat(FinitePtr inner, int times) { return std::make_shared<Repeat>(std::move(inner), std::max(0, times)); }
FinitePtr sequence(std::vector<FinitePtr> steps) {
  // Null entries are dropped because the containers call their steps without a test; callers may
  // leave optional ones null.
  std::erase(steps, nullptr);
  return std::make_shared<Sequence>(std::move(steps));
}
FinitePtr spawn(std::vector<FinitePtr> parts) {
  std::erase(parts, nullptr);
  return std::make_shared<Spawn>(std::move(parts));
}
// Returned as a plain ActionPtr, which sequence() and spawn() do not take: an endless action
// inside them would keep them from finishing.
ActionPtr repeatForever(FinitePtr inner) { return std::make_shared<Repeat>(std::move(inner), -1); }

}  // namespace eng
