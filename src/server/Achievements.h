// The achievement archive: each achievement measured from the player's state when asked, its
// points, and the one title a player wears.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/Accounts.h"

namespace cardduel::server {

struct Services;

struct AchievementState {
  int id = 0;
  std::string name;
  std::string info;
  int series = 0;
  int target = 0;
  int points = 0;
  int progress = 0;
  bool done() const { return progress >= target; }
};

std::vector<AchievementState> achievementsOf(Services& services, Uid uid);
// The points of the completed achievements.
int achievementPoints(Services& services, Uid uid);
// The worn title's name, or the empty text.
std::string wornTitle(Services& services, Uid uid);
// Wears a completed achievement's title; its name, or none when it is unknown or not completed.
std::optional<std::string> wearTitle(Services& services, Uid uid, int id);

}  // namespace cardduel::server
