// What the duel scene is entered with: where the duel was started from, who the two players are,
// and, for a duel resumed after an interruption, the restore message that rebuilds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/DuelReply.h"

namespace cardduel {

struct DuelFace {
  std::uint32_t uid = 0;
  std::string nickName;
  int avatarId = 0;
  int avatarBoxId = 0;
  int cardbackId = 1;
  // What the player card shows.
  int power = 0;
  std::string legionName;
  int legionPost = 0;
  int dan = 0;
  int vip = 0;
  int level = 1;
  std::vector<int> effectCards;  // the cards the player bound an animation skin to
};

struct DuelEntry {
  std::string backScene;  // "LeisureMatchLayer", "RankMatchingLayer", "TeamMatchingLayer" or "MainScene"
  DuelFace me;
  DuelFace rival;
  std::optional<DuelReply> restore;  // the restore message, played first
  std::optional<int> typePlay;
};

}  // namespace cardduel
