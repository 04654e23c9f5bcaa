/*
 * Fills the player card once, in the constructor, from a DuelFace; later changes to that record
 * are not followed. The static helpers turn the level and post numbers into text and accept
 * out-of-range values.
 */
#include "app/layer/duel/GameUserInfoLayer.h"

#include <algorithm>

#include "app/layer/duel/RankBadge.h"
#include "app/utils/Globals.h"
#include "app/utils/Titles.h"
#include "engine/input/Touch.h"

namespace cardduel {

namespace {

constexpr float kSelfHeight = 740;
constexpr float kOtherHeight = 1745;
constexpr int kStepsPerTier = 10;

}  // namespace

std::string GameUserInfoLayer::levelText(int level) {
  // Levels below 1 count as level 1. Level 25 gives 24 from zero, so tier 2 and step 5. Past the
  // last title the tier stays there while the step goes on cycling from 1 to 10.
  const int fromZero = std::max(level, 1) - 1;
  const auto tier = std::min<std::size_t>(static_cast<std::size_t>(fromZero / kStepsPerTier), JiHuanLevel.size() - 1);
  return std::to_string(fromZero % kStepsPerTier + 1) + "阶" + std::string(JiHuanLevel[tier]);
}

std::string GameUserInfoLayer::postText(int post) {
  // Post 0 means no post, so entry 0 of LegionPost is not shown; a post beyond the table gets the
  // same text instead of reading past its end.
  if (post <= 0 || post >= static_cast<int>(LegionPost.size())) return "暂无职位";
  return std::string(LegionPost[static_cast<std::size_t>(post)]);
}

GameUserInfoLayer::GameUserInfoLayer(const std::string& seat, const DuelFace& player) : Window("BattleScene/userInfoNode.csb") {
  auto* card = find("panel_card");
  card->setPosition({card->getPosition().x, seat == "self" ? kSelfHeight : kOtherHeight});
  find<eng::Text>("text_name")->setString(player.nickName);
  find<eng::Text>("text_kaqiang")->setString(std::to_string(player.power));
  find<eng::Text>("text_juntuan")->setString(player.legionName.empty() ? "暂无军团" : player.legionName);
  find<eng::Text>("text_zhiwei")->setString(postText(player.legionPost));
  find<eng::Text>("text_duanwei")->setString(rankText(player.dan));
  find<eng::Text>("text_guizhu")->setString(std::to_string(player.vip));
  find<eng::Text>("text_id")->setString(std::to_string(player.uid));
  find<eng::Text>("text_lv_ex")->setString(levelText(player.level));
  SetHeadImages(find<eng::ImageView>("img_head"), find<eng::ImageView>("img_head_kuang"), player.avatarId, player.avatarBoxId);

  onTouchOutside([this] { close(); });
}

}  // namespace cardduel
