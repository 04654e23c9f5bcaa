/*
 * Finds and draws the rank badge, words a rank as text and plans the single-star steps between two
 * ranks. Callers keep the RankBadge that findRankBadge fills and pass it to drawRankBadge, while
 * planRankSteps touches no nodes and returns plain data for an animation to play. duanConverted
 * splits a rank number into tier and step for both the drawing and the texts.
 */
#include "app/layer/duel/RankBadge.h"

#include <algorithm>

#include "app/utils/Titles.h"
#include "app/utils/Window.h"

namespace cardduel {

// Clamps at both ends: a negative tier gives picture 0.
int pictureTier(int tier) { return std::clamp(tier, 0, static_cast<int>(DuanWei.size()) - 1); }

RankBadge findRankBadge(const Window& window, eng::Node* root, std::string_view tierNode) {
  RankBadge badge;
  badge.tier = window.findIn<eng::ImageView>(root, tierNode);
  badge.number = window.findIn<eng::Text>(root, "text_duanwei_num");
  for (int k = 0; k < kBadgeStars; ++k) {
    badge.slots[static_cast<std::size_t>(k)] = window.findIn(root, "img_xing_" + std::to_string(k + 1));
    // Looked up inside its own slot, because the star picture has the same name in all three.
    badge.stars[static_cast<std::size_t>(k)] = window.findIn(badge.slots[static_cast<std::size_t>(k)], "img_xing");
  }
  return badge;
}

std::string tierPicture(int tier) { return "DuanWeiRes/duanwei_" + std::to_string(pictureTier(tier)) + ".png"; }

std::string tierGround(int tier) { return "DuanWeiRes/img_duanwei_bg_" + std::to_string(pictureTier(tier)) + ".png"; }

namespace {

std::string rankWords(int dan, std::string_view gap) {
  const Duan duan = duanConverted(dan);
  return std::string(duanTitle(duan.tier)) + std::string(gap) + std::to_string(duan.step) + "级";
}

}  // namespace

std::string rankTitle(int dan) { return rankWords(dan, " "); }

std::string rankText(int dan) { return rankWords(dan, ""); }

void drawRankBadge(const RankBadge& badge, int dan, int star) {
  const Duan duan = duanConverted(dan);
  badge.tier->loadTexture(tierPicture(duan.tier));
  const bool counted = duan.tier >= kFirstCountedTier;
  badge.number->setString(std::to_string(counted ? star : duan.step));
  for (int k = 0; k < kBadgeStars; ++k) {
    badge.slots[static_cast<std::size_t>(k)]->setVisible(!counted);
    // With 2 stars, k = 0 and k = 1 are lit and k = 2 is dark.
    badge.stars[static_cast<std::size_t>(k)]->setVisible(star >= k + 1);
  }
}

std::vector<RankStepPlan> planRankSteps(int dan, int star, int toDan, int toStar) {
  // A bound for nonsense ranks; a real change is a few dozen steps.
  constexpr std::size_t kMostSteps = 400;
  std::vector<RankStepPlan> steps;
  int d = dan;
  int s = star;
  while ((d != toDan || s != toStar) && steps.size() < kMostSteps) {
    if (d < toDan || (d == toDan && s < toStar)) {
      // The rank changes only while the target rank is higher, so on the target rank stars may
      // count past three. From (7, 2) to (8, 1) the plan is riseStar at (7, 2), riseRank at (7,
      // 3), riseStar at (8, 0).
      const bool nextRank = d < toDan && s + 1 > kBadgeStars;
      steps.push_back({nextRank ? RankStepKind::riseRank : RankStepKind::riseStar, d, s});
      if (nextRank) {
        ++d;
        s = 0;
      } else {
        ++s;
      }
    } else {
      // The way back from (8, 1) to (7, 2) is fallStar at (8, 1), fallRank at (8, 0), fallStar at
      // (7, 3).
      const bool rankBelow = d > toDan && s == 0;
      steps.push_back({rankBelow ? RankStepKind::fallRank : RankStepKind::fallStar, d, s});
      if (rankBelow) {
        --d;
        s = kBadgeStars;
      } else {
        --s;
      }
    }
  }
  return steps;
}

}  // namespace cardduel
