/*
 * Runs the game a frame at a time. An update calls the hooks, ticks the nodes that have timers or
 * actions, moves a cross-fade on, and only then applies a requested scene switch and frees removed
 * nodes, so no tick loses its node halfway. The list of nodes to tick is cached as plain pointers
 * and collected again when the node code's work generation moves or forgetWork drops it. Rendering
 * draws the running scene, with the outgoing one beneath it while a fade lasts.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// A 1080 x 1920 screen is squatter than the limit (1920 * 1125 < 1080 * 2436), so the height is
// fixed: scale 1920 / 2340, about 0.82, and a width of 1316.25 units.
Canvas Canvas::fit(int pixelWidth, int pixelHeight) {
  Canvas c;
  // At least one pixel each way keeps the scale above zero for the divisions below.
  c.pixelWidth = std::max(1, pixelWidth);
  c.pixelHeight = std::max(1, pixelHeight);
  // h / w >= 2436 / 1125, compared in integers so that a screen of exactly that shape is exact.
  c.fixedWidth = static_cast<long long>(c.pixelHeight) * kFixedWidthBelow >= static_cast<long long>(c.pixelWidth) * kFixedWidthAbove;
  if (c.fixedWidth) {
    c.scale = static_cast<float>(c.pixelWidth) / kDesignWidth;
    c.width = kDesignWidth;
    c.height = static_cast<float>(c.pixelHeight) / c.scale;
  } else {
    c.scale = static_cast<float>(c.pixelHeight) / kDesignHeight;
    c.height = kDesignHeight;
    c.width = static_cast<float>(c.pixelWidth) / c.scale;
  }
  return c;
}

Director& Director::get() {
  static Director d;
  return d;
}

void Director::setCanvas(const Canvas& c) {
  canvas_ = c;
  for (Scene* s : {running_.get(), outgoing_.get()})
    if (s) s->setContentSize({c.width, c.height});
}

// With a scene already running this becomes a switch without a fade, made at the end of the frame.
void Director::runScene(ScenePtr scene) {
  if (!running_) {
    forgetWork();
    running_ = std::move(scene);
    if (running_) running_->onEnter();
    return;
  }
  replaceScene(std::move(scene));
}

// A second request in the same frame overwrites the first, whose scene then never enters. Null is
// ignored.
void Director::replaceScene(ScenePtr scene, float crossFadeSeconds) {
  if (!scene) return;
  pending_ = std::move(scene);
  pendingFade_ = crossFadeSeconds;
  hasPending_ = true;
}

void Director::applyPending() {
  if (!hasPending_) return;
  hasPending_ = false;
  // Swapping scenes does not move the work generation, so without this the next update would tick
  // the old list.
  forgetWork();
  touches_.cancelAll();
  if (auto* input = textInput()) input->detachInput();
  textInput_.reset();
  // A switch during a fade ends that fade at once; the scene that was fading in becomes the old
  // one below.
  if (outgoing_) {
    outgoing_->onExit();
    retire(outgoing_);
    outgoing_.reset();
    dropPictures_ = true;
  }
  ScenePtr old = std::move(running_);
  running_ = std::move(pending_);
  if (old) {
    if (pendingFade_ > 0) {
      // No onExit yet: the old scene keeps running, ticking and drawing until update finds the
      // fade over.
      outgoing_ = old;
      fadeTotal_ = pendingFade_;
      fadeElapsed_ = 0;
    } else {
      old->onExit();
      retire(old);
      dropPictures_ = true;
    }
  }
  running_->onEnter();
}

Director::HookId Director::addFrameHook(std::function<void()> fn) {
  hooks_.push_back({nextHook_, std::move(fn)});
  return nextHook_++;
}

void Director::removeFrameHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Director::forgetWork() {
  work_.clear();
  workCollected_.reset();
}

void Director::collectWork(Node* n) {
  for (auto& c : n->getChildren()) {
    if (c->hasWork()) work_.push_back(c.get());
    collectWork(c.get());
  }
}

void Director::update(float dt) {
  ++frames_;
  Clock::advance(dt);
  // The live size lets a hook added by another run in the same frame. Each function is copied
  // first, since adding or removing hooks may move the vector's contents.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    auto fn = hooks_[i].fn;
    guarded("frame hook", [&] { fn(); });
  }
  if (workCollected_ != Node::workGeneration()) {
    work_.clear();
    for (const ScenePtr& scene : {running_, outgoing_}) {
      if (!scene) continue;
      if (scene->hasWork()) work_.push_back(scene.get());
      collectWork(scene.get());
    }
    workCollected_ = Node::workGeneration();
  }
  // By index and against the live size: a tick that resets the director empties the list.
  for (size_t i = 0; i < work_.size(); ++i)
    if (work_[i]->isRunning()) work_[i]->tick(dt);
  if (outgoing_) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeTotal_) {
      forgetWork();
      outgoing_->onExit();
      retire(outgoing_);
      outgoing_.reset();
      dropPictures_ = true;
    }
  }
  applyPending();
  releaseRetired();
}

void Director::releaseRetired() {
  // Releasing one node may retire others (its destructor's work); loop until quiet.
  for (int round = 0; round < 8 && !graveyard_.empty(); ++round) {
    // Moved out first, so that nodes retired by these destructors land in an empty graveyard for
    // the next round.
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
  // If nodes remain after eight rounds, the pictures wait with them for a later call, since those
  // nodes may still hold some.
  if (dropPictures_ && graveyard_.empty()) {
    dropPictures_ = false;
    TextureCache::get().removeUnused();
  }
}

void Director::render(Renderer& r) {
  r.setViewport(canvas_.scale, canvas_.pixelWidth, canvas_.pixelHeight);
  r.beginFrame(clear_);
  DrawState root;
  if (outgoing_ && fadeTotal_ > 0) {
    // With a fade of 0.5 s and 0.125 s gone, t is 0.25: the old scene draws at 0.75, then the new
    // one over it at 0.25.
    const float t = std::clamp(fadeElapsed_ / fadeTotal_, 0.f, 1.f);
    DrawState out = root;
    out.opacity = 1 - t;
    outgoing_->visit(r, out);
    DrawState in = root;
    in.opacity = t;
    if (running_) running_->visit(r, in);
  } else if (running_) {
    running_->visit(r, root);
  }
  r.endFrame();
  lastDrawCalls_ = r.drawCalls();
}

void Director::touch(TouchPhase phase, int id, Vec2 location) {
  // Only new touches are refused; later phases still reach the dispatcher.
  if (phase == TouchPhase::Began && outgoing_) return;
  touches_.dispatch(running_.get(), phase, id, location);
}

void Director::wheel(Vec2 location, float dy) {
  if (!outgoing_) touches_.wheel(running_.get(), location, dy);
}

void Director::focusTextInput(std::weak_ptr<TextInputTarget> target) {
  auto next = target.lock();
  // Focusing the same box again does not detach it.
  if (auto* current = textInput(); current && current != next.get()) current->detachInput();
  textInput_ = std::move(target);
}

void Director::blurTextInput(const TextInputTarget* target) {
  // A late blur from a box that has already lost the focus leaves the new one alone.
  if (textInput() == target) textInput_.reset();
}

TextInputTarget* Director::textInput() const { return textInput_.lock().get(); }

// Asks the newest handler first and stops at the first that returns true.
void Director::pressBack() {
  for (size_t i = backHandlers_.size(); i > 0; --i) {
    auto fn = backHandlers_[i - 1].fn;
    bool taken = false;
    guarded("back key", [&] { taken = fn(); });
    if (taken) return;
  }
}

Director::HookId Director::addBackHandler(std::function<bool()> fn) {
  backHandlers_.push_back({nextHook_, std::move(fn)});
  return nextHook_++;
}

void Director::removeBackHandler(HookId id) {
  std::erase_if(backHandlers_, [id](const BackHook& h) { return h.id == id; });
}

// A pending scene is dropped without entering. Frame hooks and back handlers stay registered.
void Director::reset() {
  forgetWork();
  touches_.cancelAll();
  if (outgoing_) outgoing_->onExit();
  if (running_) running_->onExit();
  outgoing_.reset();
  running_.reset();
  pending_.reset();
  hasPending_ = false;
  releaseRetired();
}

}  // namespace eng
