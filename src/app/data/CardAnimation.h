// Which cards have a full-screen animation, and for which moment (card_animations.json).
//
// JSON form: {"card id": {"s": [], "a": [], "roleAct": []}, ...}; only the presence of a key
// counts. The files are "CardAnimation/" + card id + "_" + key + ".json" and ".atlas".
#pragma once

#include <map>
#include <string>

namespace cardduel {

struct CardAnimation {
  bool summon = false;    // "s": plays when the card is summoned
  bool activate = false;  // "a": plays when the spell or trap is activated
  bool roleAct = false;   // "roleAct": an attack begins with the card's figure sliding in
};

inline constexpr const char* kSummonAnimationKey = "s";
inline constexpr const char* kActivateAnimationKey = "a";
inline constexpr const char* kRoleActKey = "roleAct";

using CardAnimations = std::map<int, CardAnimation>;

// The key of the animation that a preview plays: the entry's only one, summon first.
inline const char* previewKey(const CardAnimation& entry) {
  if (entry.summon) return kSummonAnimationKey;
  if (entry.activate) return kActivateAnimationKey;
  return nullptr;
}

}  // namespace cardduel
