// The base of every window and pop-up layer: a layout placed on the canvas, its nodes found by
// name once, taps bound with the click effect, and hub events heard for as long as it lives.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/utils/PushCenter.h"
#include "app/utils/UIHelper.h"
#include "engine/scene/Node.h"
#include "engine/ui/Controls.h"

namespace cardduel {

class Window : public eng::Node {
 public:
  struct Options {
    bool modal = true;         // dims the screen and swallows every touch that begins on it
    uint8_t dimOpacity = 153;  // of the black dimmer; 0 for none
  };

  // Loads `layoutFile` with its root at (centre x - 540, centre y - 1170); a ground laid over the
  // whole layout reaches the top and bottom of a tall window (`carryGroundsToEdges`).
  explicit Window(std::string_view layoutFile);
  Window(std::string_view layoutFile, Options options);
  ~Window() override;

  eng::Node* layoutRoot() const { return root_.get(); }

  // The node of that name in the layout (depth-first). A missing node is a programming error.
  template <class T = eng::Node>
  T* find(std::string_view name) const {
    auto* node = dynamic_cast<T*>(root_->findNode(name));
    if (!node) missingNode(name);
    return node;
  }
  template <class T = eng::Node>
  T* tryFind(std::string_view name) const {
    return dynamic_cast<T*>(root_->findNode(name));
  }
  // The same search under a sub-root, for layouts whose names repeat.
  template <class T = eng::Node>
  T* findIn(eng::Node* under, std::string_view name) const {
    auto* node = under ? dynamic_cast<T*>(under->findNode(name)) : nullptr;
    if (!node) missingNode(name);
    return node;
  }

  // Binds the press effect and click sound to a button (or any widget) of the layout.
  void onTap(std::string_view name, std::function<void()> fn, std::string sound = "click.ogg");

  // Hears an event until the window goes (its destructor removes what it registered).
  template <class P, class F>
  void listen(const Event<P>& e, F&& fn) {
    PushCenter::get().addListener(e, std::forward<F>(fn), this, life_);
  }

  // `fn` runs when a touch that began on the window, on none of its controls and not where
  // `ignore` says, ends. It is heard ahead of a modal window's swallow, which would take it first.
  void onTouchOutside(std::function<void()> fn, std::function<bool(const eng::Touch&)> ignore = {});

  // Removes the listeners and the window; the close event or opener's call-back follows.
  virtual void close();
  void setOnClosed(std::function<void()> fn) { onClosed_ = std::move(fn); }

  // A weak handle for call-backs held by others: the call is skipped once the window is gone.
  // Usable from the constructor on.
  template <class F>
  auto guard(F&& fn) const {
    return [weak = std::weak_ptr<const void>(life_), f = std::forward<F>(fn)](auto&&... args) {
      if (auto alive = weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }
  std::weak_ptr<const void> lifeToken() const { return life_; }

 protected:
  void onEnter() override;

 private:
  [[noreturn]] void missingNode(std::string_view name) const;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
  eng::Node::Ptr root_;
  Options options_;
  std::function<void()> onClosed_;
  bool closed_ = false;
};

}  // namespace cardduel
