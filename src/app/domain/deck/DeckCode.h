// The deck code players share: a deck's name and its two parts written as compact JSON, in Base64.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/domain/CardData.h"

namespace cardduel {

// The lines of one deck part, {id, cnt} each, in the order the player put them.
using DeckCards = std::vector<DeckPartLine>;

// A deck as the code carries it: [0] the main part, [1] the extra part.
struct CardGroup {
  std::string groupName;
  std::array<DeckCards, 2> groupData;
};

// The code of a deck. An empty part is written as an empty object.
std::string writeDeckCode(const CardGroup& group);

// Answers whether a card id names a card of the catalogue.
using CardExists = std::function<bool(int cardId)>;

// Reads a pasted code; white space anywhere in it is ignored. Nothing when the text is not Base64,
// not JSON, or not a deck: a part element whose card is unknown, or whose id or count is not a
// whole number within the int range, refuses the whole code. The count is not judged otherwise
// (zero, negative or more copies than any deck may hold all read): the server verifies a deck
// when it is saved.
std::optional<CardGroup> readDeckCode(std::string_view code, const CardExists& cardExists);

}  // namespace cardduel
