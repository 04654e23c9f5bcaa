// Helpers every screen uses: node lookup in loaded layouts, the button press effect, dates and
// character counts of texts, a one-shot timer and leaving the game.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Widget;
class EditBox;
}

namespace cardduel {

// The first node of that name under `node` (itself included), depth-first and pre-order.
eng::Node* findNode(eng::Node* node, std::string_view name);
// A path of direct children; a first name equal to `node`'s own is skipped. A missing step is
// logged with its name.
eng::Node* findNode(eng::Node* node, const std::vector<std::string_view>& path);
inline eng::Node* seekChild(eng::Node* parent, std::string_view name) { return findNode(parent, name); }

// The press effect of every button: down 2 units on press, back on release; a release on the
// button plays the click sound and calls back, but only when there is a call-back. A new binding
// on the same button replaces the old one.
void bindButtonClickEffect(eng::Widget* button, std::function<void()> callback, std::string sound = "click.ogg");

// Replaces a layout's text field with a fresh input box of the same size, place, style, texts and
// mode, named `name` and drawn on `imgeBG` (empty: none); no length limit becomes 4000.
std::shared_ptr<eng::EditBox> textFieldToEditbox(eng::EditBox* textfield, std::string_view imgeBG, std::string_view name);

// An eight-digit date "yyyymmdd" as "yyyy-mm-dd" (or with `separator`); short input gives short pieces.
std::string GetForMatDate(std::string_view dates, std::string_view separator = "-");
std::string GetForMatDate(long long dates, std::string_view separator = "-");

// The bytes of the UTF-8 character that `lead` starts; a byte that cannot start one stands alone.
size_t utf8CharBytes(unsigned char lead);
// Characters of a UTF-8 text, counted by their lead bytes.
size_t StringwidthSingle(std::string_view inputstr);
// Each character of one to three bytes as \uXXXX; longer or broken ones as U+FFFD.
std::string utf8_to_unicode(std::string_view text);

// Calls `fn` once after `seconds`, for as long as `owner` lives.
eng::TimerHandle delayDoSomething(eng::Node* owner, std::function<void()> fn, float seconds);

// Ends the run.
void exitGame();

}  // namespace cardduel
