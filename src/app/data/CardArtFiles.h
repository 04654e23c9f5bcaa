// The names of a card's picture files, formed from its originalid, and of its animations,
// formed from its card id. The art build writes them and the card views load them.
#pragma once

#include <string>
#include <string_view>

namespace cardduel {

// The card face: "bc_" + originalid + ".png".
inline std::string cardFaceImage(int originalid) { return "bc_" + std::to_string(originalid) + ".png"; }

// The diamond skin's skeleton, without the extension: add ".json" or ".atlas".
inline std::string diamondSkinAnimation(int originalid) { return "SKCards/bc_dh_" + std::to_string(originalid); }

// A summon or activation animation (key "s" or "a"), without the extension.
inline std::string cardAnimationFile(int cardId, std::string_view key) {
  return "CardAnimation/" + std::to_string(cardId) + "_" + std::string(key);
}

// The figure that slides in when an attack begins, for cards whose animation entry has roleAct.
inline std::string roleActImage(int cardId) { return std::to_string(cardId) + "_attackIn.png"; }

}  // namespace cardduel
