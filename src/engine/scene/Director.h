// The frame loop's heart: the running scene, deferred switches with cross-fade, canvas metrics,
// per-frame ticking of actions and timers, end-of-frame release of removed nodes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace eng {

class Renderer;

// Where the 1080 x 2340 design canvas sits on the screen.
struct Canvas {
  static constexpr float kDesignWidth = 1080;
  static constexpr float kDesignHeight = 2340;
  static constexpr double kFixedWidthRatio = 2.1653333333333333;  // 2436 / 1125
  static constexpr long long kFixedWidthAbove = 2436;
  static constexpr long long kFixedWidthBelow = 1125;

  float width = kDesignWidth;  // design units
  float height = kDesignHeight;
  float scale = 1;  // design units to pixels
  int pixelWidth = 1080;
  int pixelHeight = 2340;
  bool fixedWidth = true;

  // Fits the canvas to a screen: one side matches, the other follows the screen's proportions.
  static Canvas fit(int pixelWidth, int pixelHeight);
  Vec2 center() const { return {width / 2, height / 2}; }
  // The lower-left corner of a layout authored for the design canvas, centred.
  Vec2 layoutOrigin() const { return {width / 2 - kDesignWidth / 2, height / 2 - kDesignHeight / 2}; }
};

class Director {
 public:
  static Director& get();

  void setCanvas(const Canvas& c);
  const Canvas& canvas() const { return canvas_; }

  // The first scene starts at once; later switches wait for the end of the frame.
  void runScene(ScenePtr scene);
  void replaceScene(ScenePtr scene, float crossFadeSeconds = 0);
  Scene* runningScene() const { return running_.get(); }
  ScenePtr runningScenePtr() const { return running_; }
  bool inTransition() const { return outgoing_ != nullptr; }

  // One frame of game time: hooks, timers and actions, then pending switches and releases.
  void update(float dt);
  void render(Renderer& r);

  // Keeps a removed node alive until the end of the frame.
  void retire(Node::Ptr node) { graveyard_.push_back(std::move(node)); }
  void releaseRetired();
  // Once this frame's removed nodes are released, the texture cache lets go of the pictures no
  // node holds any more. A scene that ends asks for it by itself; so does a window that closes.
  void dropUnusedPicturesAtFrameEnd() { dropPictures_ = true; }

  // Work to do at the start of every frame (polling sockets and transfers).
  using HookId = uint64_t;
  HookId addFrameHook(std::function<void()> fn);
  void removeFrameHook(HookId id);

  // Input, in canvas units. Touches are refused while scenes cross-fade.
  void touch(TouchPhase phase, int id, Vec2 location);
  void wheel(Vec2 location, float dy);
  TouchDispatcher& touches() { return touches_; }

  // The input box that receives typed text.
  void focusTextInput(std::weak_ptr<TextInputTarget> target);
  void blurTextInput(const TextInputTarget* target);
  TextInputTarget* textInput() const;

  // Back key on phones, Escape on desktops: the handler of the top-most taker.
  void pressBack();
  HookId addBackHandler(std::function<bool()> fn);
  void removeBackHandler(HookId id);

  void end() { ended_ = true; }
  bool ended() const { return ended_; }
  uint64_t frames() const { return frames_; }
  int lastDrawCalls() const { return lastDrawCalls_; }
  void setClearColor(Color4B c) { clear_ = c; }

  // Drops every scene and node (process end, tests).
  void reset();

 private:
  void applyPending();
  void collectWork(Node* n);
  void forgetWork();

  Canvas canvas_;
  ScenePtr running_;
  ScenePtr pending_;
  float pendingFade_ = 0;
  bool hasPending_ = false;
  ScenePtr outgoing_;
  float fadeTotal_ = 0, fadeElapsed_ = 0;
  std::vector<Node::Ptr> graveyard_;
  bool dropPictures_ = false;
  // The nodes to tick, in tree order, as collected at `workCollected_`; kept from frame to frame
  // while no node's work or place in the tree has changed. Plain pointers suffice: a node leaves
  // the tree before it can go, which makes the list stale, and one that leaves during the frame
  // goes to the graveyard, emptied only after every tick has run.
  std::vector<Node*> work_;
  std::optional<uint64_t> workCollected_;
  struct Hook {
    HookId id;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  struct BackHook {
    HookId id;
    std::function<bool()> fn;
  };
  std::vector<BackHook> backHandlers_;
  HookId nextHook_ = 1;
  TouchDispatcher touches_;
  std::weak_ptr<TextInputTarget> textInput_;
  bool ended_ = false;
  uint64_t frames_ = 0;
  int lastDrawCalls_ = 0;
  Color4B clear_{10, 14, 32, 255};
};

}  // namespace eng
