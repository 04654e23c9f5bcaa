/*
 * Gathers helpers that keep no state between calls, apart from the rest position each button
 * binding holds for itself. The node look-ups and the two widget helpers accept a null node and
 * then do nothing or return null. Character counting and escaping both step through UTF-8 by
 * utf8CharBytes, so they agree on where a character starts.
 */
#include "app/utils/UIHelper.h"

#include <fmt/format.h>

#include "app/utils/App.h"
#include "app/utils/Sound.h"
#include "engine/core/Log.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace cardduel {

namespace {

constexpr float kPressDrop = 2;
constexpr int kUnlimitedLength = 4000;
constexpr size_t kYearDigits = 4;
constexpr size_t kMonthDigits = 2;
constexpr size_t kDayDigits = 2;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character of one to three bytes; anything else is U+FFFD.
char32_t codePoint(std::string_view bytes) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  auto continuation = [&](size_t i) { return i < bytes.size() && (b(i) & 0xC0) == 0x80; };
  switch (bytes.size()) {
    case 1: return b(0) < 0x80 ? b(0) : kReplacement;
    case 2: return continuation(1) ? char32_t((b(0) & 0x1F) << 6 | (b(1) & 0x3F)) : kReplacement;
    case 3:
      // The lead byte gives the top 4 bits and each following byte 6 more: E4 B8 AD becomes 4E2D.
      return continuation(1) && continuation(2) ? char32_t((b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F))
                                                : kReplacement;
    default: return kReplacement;
  }
}

}  // namespace

size_t utf8CharBytes(unsigned char lead) {
  if (lead >= 192 && lead <= 223) return 2;
  if (lead >= 224 && lead <= 239) return 3;
  if (lead >= 240 && lead <= 247) return 4;
  return 1;
}

eng::Node* findNode(eng::Node* node, std::string_view name) { return node ? node->findNode(name) : nullptr; }

eng::Node* findNode(eng::Node* node, const std::vector<std::string_view>& path) {
  if (!node) return nullptr;
  // An empty path, or one that names only this node, therefore returns the node itself.
  size_t first = !path.empty() && path.front() == node->getName() ? 1 : 0;
  eng::Node* at = node;
  for (size_t i = first; i < path.size(); ++i) {
    at = at->getChildByName(path[i]);
    if (!at) {
      eng::log("Error node not found: {}", path[i]);
      return nullptr;
    }
  }
  return at;
}

void bindButtonClickEffect(eng::Widget* button, std::function<void()> callback, std::string sound) {
  if (!button) return;
  button->setTouchEnabled(true);
  // On the heap because the handler must change it between events, and copies of the handler have
  // to share one value.
  auto restY = std::make_shared<float>(button->getPositionY());
  button->addTouchEventListener([restY, callback = std::move(callback), sound = std::move(sound)](eng::Widget* w,
                                                                                                  eng::TouchEventType t) {
    switch (t) {
      // Read afresh on every press, since a layout may have moved the button after it was bound.
      case eng::TouchEventType::Began:
        *restY = w->getPositionY();
        w->setPositionY(*restY - kPressDrop);
        break;
      case eng::TouchEventType::Ended: {
        w->setPositionY(*restY);
        if (!callback) break;
        VQPlaySound(sound.empty() ? "click.ogg" : sound);
        auto fn = callback;  // the call-back may rebind this very button
        fn();
        break;
      }
      case eng::TouchEventType::Canceled: w->setPositionY(*restY); break;
      case eng::TouchEventType::Moved: break;
    }
  });
}

std::shared_ptr<eng::EditBox> textFieldToEditbox(eng::EditBox* textfield, std::string_view imgeBG, std::string_view name) {
  if (!textfield || !textfield->getParent()) return nullptr;
  auto box = eng::EditBox::create(textfield->getContentSize(), imgeBG);
  box->setName(name);
  box->setAnchorPoint(textfield->getAnchorPoint());
  box->setPosition(textfield->getPosition());
  box->setTextStyle(textfield->getTextStyle());
  box->setPlaceholderFontColor(textfield->getTextStyle().color);
  box->setPlaceHolder(textfield->getPlaceHolder());
  box->setInputFlag(textfield->getInputFlag());
  box->setInputMode(textfield->getInputMode());
  // A maximum of 0 means no limit on the old field, so it is translated instead of being copied.
  box->setMaxLength(textfield->getMaxLength() == 0 ? kUnlimitedLength : textfield->getMaxLength());
  box->setText(textfield->getText());
  // The parent may hold the last reference to the field; this one keeps the object alive until
  // removeFromParent has returned.
  eng::Node::Ptr keep = textfield->shared_from_this();
  textfield->getParent()->addChild(box);
  textfield->removeFromParent();
  return box;
}

std::string GetForMatDate(std::string_view dates, std::string_view separator) {
  auto piece = [&](size_t from, size_t count) {
    // substr throws when the start lies past the end, hence the test; a count that runs over is
    // cut by substr itself. The separators are written in any case, so "202401" gives "2024-01-".
    return from < dates.size() ? std::string(dates.substr(from, count)) : std::string();
  };
  return piece(0, kYearDigits) + std::string(separator) + piece(kYearDigits, kMonthDigits) + std::string(separator) +
         piece(kYearDigits + kMonthDigits, kDayDigits);
}

std::string GetForMatDate(long long dates, std::string_view separator) {
  return GetForMatDate(std::to_string(dates), separator);
}

size_t StringwidthSingle(std::string_view inputstr) {
  size_t count = 0;
  // Steps by the length the lead byte promises. A last character that is cut short still counts as
  // one, and a stray continuation byte counts as one of its own.
  for (size_t i = 0; i < inputstr.size(); ++count) i += utf8CharBytes(static_cast<unsigned char>(inputstr[i]));
  return count;
}

std::string utf8_to_unicode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // Held to the bytes that are left, so a lead byte near the end cannot carry the index past the
    // text.
    const size_t n = std::min(utf8CharBytes(static_cast<unsigned char>(text[i])), text.size() - i);
    out += fmt::format("\\u{:04x}", static_cast<uint32_t>(codePoint(text.substr(i, n))));
    i += n;
  }
  return out;
}

eng::TimerHandle delayDoSomething(eng::Node* owner, std::function<void()> fn, float seconds) {
  return owner->scheduleOnce(std::move(fn), seconds);
}

void exitGame() { App::get().exit(); }

}  // namespace cardduel
