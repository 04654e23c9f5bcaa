#include "engine/input/Touch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

TouchDispatcher::InFlight* TouchDispatcher::find(int id) {
  for (auto& f : touches_)
    if (f.touch.id == id) return &f;
  return nullptr;
}

// Front to back: later siblings and children above z 0 draw last, so they are asked first.
void TouchDispatcher::collect(Node* n, std::vector<std::pair<Node*, std::shared_ptr<TouchListener>>>& out) {
  if (!n->isVisible()) return;
  const auto& kids = n->getChildren();
  std::vector<Node*> order;
  order.reserve(kids.size());
  for (auto& k : kids) order.push_back(k.get());
  std::stable_sort(order.begin(), order.end(), [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  size_t i = order.size();
  for (; i > 0 && order[i - 1]->getLocalZOrder() >= 0; --i) collect(order[i - 1], out);
  for (auto& l : n->touchListeners()) out.emplace_back(n, l);
  for (; i > 0; --i) collect(order[i - 1], out);
}

void TouchDispatcher::dispatch(Node* root, TouchPhase phase, int id, Vec2 location) {
  if (phase == TouchPhase::Began) {
    if (find(id)) dispatch(root, TouchPhase::Cancelled, id, location);
    if (!root) return;
    InFlight flight;
    flight.touch = {id, location, location, location};
    scratch_.clear();
    collect(root, scratch_);
    auto candidates = scratch_;  // a listener may change the tree
    std::vector<bool> wasRunning;
    wasRunning.reserve(candidates.size());
    for (auto& [node, listener] : candidates) wasRunning.push_back(node->isRunning());
    for (size_t i = 0; i < candidates.size(); ++i) {
      auto& [node, listener] = candidates[i];
      // Taken off the screen by an earlier listener's answer to this very touch: it is not asked,
      // but a swallower still hides the touch from what lay beneath it when the finger came down.
      if (wasRunning[i] && !node->isRunning()) {
        if (listener->swallow) break;
        continue;
      }
      if (!listener->enabled || !listener->onBegan || !node->isRunning() || !node->isShown()) continue;
      bool claimed = false;
      auto fn = listener->onBegan;
      guarded("touch", [&] { claimed = fn(flight.touch); });
      if (!claimed) continue;
      flight.claims.push_back({node->weak_from_this(), listener});
      if (listener->swallow) break;
    }
    if (!flight.claims.empty()) touches_.push_back(std::move(flight));
    return;
  }
  InFlight* f = find(id);
  if (!f) return;
  f->touch.previous = f->touch.location;
  f->touch.location = location;
  if (phase == TouchPhase::Moved) return deliver(*f, phase);
  InFlight done = std::move(*f);
  std::erase_if(touches_, [id](const InFlight& x) { return x.touch.id == id; });
  deliver(done, phase);
}

void TouchDispatcher::deliver(InFlight& f, TouchPhase phase) {
  const auto claims = f.claims;
  for (auto& c : claims) {
    auto node = c.node.lock();
    auto listener = c.listener.lock();
    if (!node || !listener) continue;
    std::function<void(const Touch&)> fn;
    switch (phase) {
      case TouchPhase::Moved: fn = listener->onMoved; break;
      case TouchPhase::Ended: fn = listener->onEnded; break;
      case TouchPhase::Cancelled: fn = listener->onCancelled; break;
      case TouchPhase::Began: break;
    }
    if (fn) guarded("touch", [&] { fn(f.touch); });
  }
}

void TouchDispatcher::cancelAll() {
  auto flights = std::move(touches_);
  touches_.clear();
  for (auto& f : flights) deliver(f, TouchPhase::Cancelled);
}

}  // namespace eng

namespace eng {

void TouchDispatcher::wheel(Node* root, Vec2 location, float dy) {
  if (!root) return;
  scratch_.clear();
  collect(root, scratch_);
  auto candidates = scratch_;
  for (auto& [node, listener] : candidates) {
    if (!listener->enabled || !listener->onWheel || !node->isRunning() || !node->isShown()) continue;
    bool used = false;
    auto fn = listener->onWheel;
    guarded("wheel", [&] { used = fn(location, dy); });
    if (used) return;
  }
}

}  // namespace eng
