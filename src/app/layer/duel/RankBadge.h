// The rank badge: a tier picture, a number and three star slots, drawn from a rank number and a
// star count. Below the highest tiers the number is the step and the stars fill the slots; from
// tier 5 on the number is the star count and the slots are hidden.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Controls.h"

namespace cardduel {

class Window;

inline constexpr int kBadgeStars = 3;
inline constexpr int kFirstCountedTier = 5;  // tiers that count stars as a number

struct RankBadge {
  eng::ImageView* tier = nullptr;
  eng::Text* number = nullptr;
  std::array<eng::Node*, kBadgeStars> slots{};
  std::array<eng::Node*, kBadgeStars> stars{};
};

// The badge's nodes under `root`, its tier picture named `tierNode`.
RankBadge findRankBadge(const Window& window, eng::Node* root, std::string_view tierNode);

// Pictures exist for the tiers of the title table; a tier past it shows the highest picture.
int pictureTier(int tier);
std::string tierPicture(int tier);
std::string tierGround(int tier);
// "<title> <step>级", the way the season manual writes a rank.
std::string rankTitle(int dan);
// "<title><step>级", the way the player card and the best rank write it.
std::string rankText(int dan);

void drawRankBadge(const RankBadge& badge, int dan, int star);

// One star at a time from one rank to another: each step starts from (dan, star).
enum class RankStepKind { riseStar, riseRank, fallStar, fallRank };
struct RankStepPlan {
  RankStepKind kind;
  int dan = 0;
  int star = 0;
  bool operator==(const RankStepPlan&) const = default;
};
// Rising takes a rank's stars past the third into the next rank at no star; falling from no star
// reaches the rank below with three.
std::vector<RankStepPlan> planRankSteps(int dan, int star, int toDan, int toStar);

}  // namespace cardduel
