// The tutorial overlay: a dimmer, a highlighted copy of a control or the real card to act on, a
// pulsing finger and an instruction text. The caller removes it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace cardduel {

inline constexpr int ZORDER_TIP = 98;

struct GuideOptions {
  eng::Node* from = nullptr;          // parent (a window or a scene); the running scene when null
  std::optional<uint8_t> touming;     // dim alpha, 175 when not given
  bool pass = false;                  // touches reach what lies under the overlay
  std::function<void()> callback;     // on a release, when touches do not pass
  eng::Node* node = nullptr;          // a control to highlight by a copy
  std::function<void()> node_callback;  // makes the copy a button
  eng::Node* card = nullptr;          // a card node lifted onto the overlay
  bool finger = false;                // a finger beside the lifted card
  std::optional<std::string> text;    // the instruction
  int text_type = 0;                  // 1 puts the text high
  bool isHidNextText = false;
};

class GuideLayer : public eng::ColorLayer {
 public:
  GuideLayer(eng::Color4B colour, eng::Size size) : eng::ColorLayer(colour, size) {}

  // Set when a text is shown; callers change the text and hide the marker later.
  eng::Node* text_di = nullptr;
  eng::Label* text = nullptr;
  eng::Node* next_text = nullptr;
};

std::shared_ptr<GuideLayer> showGuideLayer(const GuideOptions& data);

}  // namespace cardduel
