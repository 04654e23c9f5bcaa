// What a card thumbnail tells its owner about a touch or a tap.
#pragma once

#include <functional>
#include <optional>

#include "app/component/CardViewData.h"
#include "engine/core/Types.h"
#include "engine/input/Touch.h"

namespace eng {
class Node;
}

namespace cardduel {

// One touch of the duel look, in screen coordinates. A touch that ends outside the card
// arrives as Cancelled.
struct ThumbTouch {
  eng::TouchPhase name = eng::TouchPhase::Began;
  float x = 0, y = 0;
  float startX = 0, startY = 0;
  float prevX = 0, prevY = 0;
};

struct CardViewEvent {
  enum class Type {
    Choose,         // "choose": a touch on a duel-look card
    Single,         // "single": a tap on a list-look card
    AddDeckVolume,  // "AddDeckVolume": a tap on the deck editor's add-capacity tile
  };
  Type type = Type::Single;
  CardViewRecord data;        // empty for AddDeckVolume
  eng::Node* node = nullptr;  // the thumbnail
  std::optional<ThumbTouch> event;
};

using CardViewCallback = std::function<void(const CardViewEvent&)>;

}  // namespace cardduel
