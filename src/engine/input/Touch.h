// Touches and their dispatch: claiming, swallowing, several claimants, and cancellation.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger, in canvas units with the origin lower left.
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 start;
  Vec2 previous;
  Vec2 delta() const { return location - previous; }
};

// Attached to a node. `onBegan` answers whether the listener claims the touch; a claimant gets
// the rest of it. A claimant that swallows hides the touch from every listener below it. Listeners
// are asked in the order of the tree as the touch began: one whose node an earlier answer took off
// the screen is skipped, and if it swallows, those below it are not asked either (a window closed
// by a touch's beginning leaves the rest of that touch to nothing beneath it).
struct TouchListener {
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  // Mouse wheel over the node: answers whether it scrolled (the first that does takes it).
  std::function<bool(Vec2 location, float dy)> onWheel;
  bool swallow = true;
  bool enabled = true;
};

class TouchDispatcher {
 public:
  // Feeds one raw event for the tree under `root` (the running scene and its overlays).
  void dispatch(Node* root, TouchPhase phase, int id, Vec2 location);
  // Ends every touch in flight as cancelled (scene change, focus loss).
  void cancelAll();
  bool active() const { return !touches_.empty(); }
  void wheel(Node* root, Vec2 location, float dy);

 private:
  struct Claim {
    std::weak_ptr<Node> node;
    std::weak_ptr<TouchListener> listener;
  };
  struct InFlight {
    Touch touch;
    std::vector<Claim> claims;
  };
  InFlight* find(int id);
  void collect(Node* n, std::vector<std::pair<Node*, std::shared_ptr<TouchListener>>>& out);
  void deliver(InFlight& f, TouchPhase phase);

  std::vector<InFlight> touches_;
  std::vector<std::pair<Node*, std::shared_ptr<TouchListener>>> scratch_;
};

}  // namespace eng
