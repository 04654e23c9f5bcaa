// The player card of the duel: name, card strength, legion, post, rank, noble level, id, level and
// avatar of one of the two players, near that player's avatar. Any tap closes it.
#pragma once

#include <string>

#include "app/battle/DuelEntry.h"
#include "app/utils/Window.h"

namespace cardduel {

class GameUserInfoLayer : public Window {
 public:
  // `seat` "self" places the card low, near the own avatar; any other value high.
  GameUserInfoLayer(const std::string& seat, const DuelFace& player);

  // "<step>阶<title>" with steps 1 to 10 in a tier: level 10 is step 10 of tier 0.
  static std::string levelText(int level);
  static std::string postText(int post);
};

}  // namespace cardduel
