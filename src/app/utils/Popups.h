// The ways screens talk to the player: the message box, the rising toast, the busy spinner and
// the dimmer under a sub-panel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "app/utils/Window.h"

namespace eng {
class Node;
}

namespace cardduel {

inline constexpr int tbZIndex = 100;

// A result code (shown through its text) or a text (shown unchanged, even when it is digits).
struct PopupText {
  std::variant<int, std::string> value;
  PopupText(int code) : value(code) {}
  PopupText(const char* text) : value(std::string(text)) {}
  PopupText(std::string text) : value(std::move(text)) {}
  std::string shown() const;
};

// Which buttons the box shows: none or 0 one OK; 1 cancel and confirm; 2 those and a close corner.
using PopupCallback = std::function<void(int button)>;

// The message box on `from` (the running scene when null) at z-order 100, or 101 for the high one.
void showPopup(const PopupText& text, std::optional<int> mode = std::nullopt, PopupCallback callback = {},
               eng::Node* from = nullptr);
void showPopupHigh(const PopupText& text, std::optional<int> mode = std::nullopt, PopupCallback callback = {},
                   eng::Node* from = nullptr);
// A toast at the canvas centre: rises 300 units in 0.5 s, stays 0.5 s, fades in 0.5 s.
void showTip(const std::string& text);
// The running scene's spinner: at most one; false removes it.
void showLoading(bool show);
bool isLoadingShown();
// The turning loading picture of the spinner and of the account-service wait: twelve frames a
// second, for ever, at `at`.
std::shared_ptr<eng::Node> makeLoadingPicture(eng::Vec2 at);

class TipScene : public Window {
 public:
  TipScene(const PopupText& tip, std::optional<int> mode, PopupCallback callback);

 private:
  void answer(std::optional<int> button);
  PopupCallback callback_;
};

// A full-screen dimmer that keeps touches from what lies under it and reports each release.
class BlockLayer : public eng::Node {
 public:
  explicit BlockLayer(std::function<void(int)> callback);
};

}  // namespace cardduel
