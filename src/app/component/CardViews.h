// How the kit's pop-ups show a card: a thumbnail that reports taps and the inspection pop-up.
// The card views install their own; until then a thumbnail is the card's face picture and a
// tap inspects nothing.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace cardduel {

struct CardViews {
  // A thumbnail in the list look for `count` copies of the card, or null for a card the
  // catalogue does not hold.
  std::function<eng::Node::Ptr(int cardId, int count, std::function<void()> onTap)> thumbnail;
  // The inspection pop-up of a card with every action hidden, or null.
  std::function<eng::Node::Ptr(int cardId)> inspection;
};

CardViews& cardViews();

}  // namespace cardduel
