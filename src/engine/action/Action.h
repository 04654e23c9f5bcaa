// Timed actions run on nodes: moves, fades, sequences, easing and call-backs.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

// Describes work done on a Node over time and declares the functions that build it. An action is
// bound to its node with startWithTarget, then fed frame times through step until isDone answers
// true. FiniteAction adds a fixed length and hands its subclasses progress through update. The
// combining functions take finite actions as shared pointers, so whole trees can be nested in one
// expression.
class Node;

// A duration in seconds; takes plain numbers and chrono durations alike.
struct Seconds {
  float value = 0;
  constexpr Seconds(float v) : value(v) {}
  // The double and int overloads keep plain literals unambiguous: without this one, 0.5 would
  // convert equally well to float or int.
  constexpr Seconds(double v) : value(static_cast<float>(v)) {}
  constexpr Seconds(int v) : value(static_cast<float>(v)) {}
  // Converts any chrono unit to float seconds, so 250 ms becomes 0.25.
  template <class R, class P>
  constexpr Seconds(std::chrono::duration<R, P> d) : value(std::chrono::duration<float>(d).count()) {}
};

class Action {
 public:
  virtual ~Action() = default;
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  virtual std::shared_ptr<Action> clone() const = 0;
  Node* target() const { return target_; }

 protected:
  // A plain pointer that does not keep the node alive.
  Node* target_ = nullptr;
};
using ActionPtr = std::shared_ptr<Action>;

// An action of fixed length whose `update` receives progress from 0 to 1.
class FiniteAction : public Action {
 public:
  // Negative lengths, and NaN, become 0, so duration_ is never below zero.
  explicit FiniteAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // The started_ test matters for a zero length, where 0 >= 0 would otherwise report done before
  // the action had run at all.
  bool isDone() const override { return elapsed_ >= duration_ && started_; }
  float duration() const { return duration_; }
  virtual void update(float t) = 0;
  // For composites: the part of `dt` this action did not need.
  float overflow() const { return overflow_; }

 protected:
  float duration_;
  float elapsed_ = 0;
  float overflow_ = 0;
  bool started_ = false;
};
using FinitePtr = std::shared_ptr<FiniteAction>;

using Easing = float (*)(float);
namespace ease {
float linear(float t);
float in(float t);       // quadratic
float out(float t);
float inOut(float t);
float sineOut(float t);
float sineInOut(float t);
float backOut(float t);
float backIn(float t);
float elasticOut(float t);
float bounceOut(float t);
float exponentialOut(float t);
}  // namespace ease

FinitePtr moveTo(Seconds d, Vec2 to);
FinitePtr moveBy(Seconds d, Vec2 by);
FinitePtr scaleTo(Seconds d, float s);
FinitePtr scaleTo(Seconds d, float sx, float sy);
FinitePtr scaleBy(Seconds d, float s);
FinitePtr rotateTo(Seconds d, float degrees);
FinitePtr rotateBy(Seconds d, float degrees);
FinitePtr fadeTo(Seconds d, uint8_t opacity);
FinitePtr fadeIn(Seconds d);
FinitePtr fadeOut(Seconds d);
FinitePtr tintTo(Seconds d, Color3B c);
FinitePtr blink(Seconds d, int times);
FinitePtr bezierTo(Seconds d, Vec2 c1, Vec2 c2, Vec2 end);
FinitePtr jumpBy(Seconds d, Vec2 by, float height, int jumps);
FinitePtr delay(Seconds d);
FinitePtr callFunc(std::function<void()> fn);
FinitePtr removeSelf();
FinitePtr show();
FinitePtr hide();
FinitePtr place(Vec2 p);
// Runs `fn(progress)` every frame over the duration.
FinitePtr tween(Seconds d, std::function<void(float)> fn);
// Easing is a plain function pointer, so a lambda fits here only if it captures nothing.
FinitePtr eased(FinitePtr inner, Easing e);
FinitePtr repeat(FinitePtr inner, int times);
FinitePtr sequence(std::vector<FinitePtr> steps);
FinitePtr spawn(std::vector<FinitePtr> parts);
// Returns an ActionPtr, not a FinitePtr, so the result cannot be passed to sequence, spawn, repeat
// or eased.
ActionPtr repeatForever(FinitePtr inner);

template <class... A>
FinitePtr sequence(FinitePtr first, A... rest) {
  // The vector overload is chosen here, since a vector does not convert to FinitePtr; the template
  // therefore does not call itself.
  return sequence(std::vector<FinitePtr>{std::move(first), std::move(rest)...});
}
template <class... A>
FinitePtr spawn(FinitePtr first, A... rest) {
  return spawn(std::vector<FinitePtr>{std::move(first), std::move(rest)...});
}

}  // namespace eng
