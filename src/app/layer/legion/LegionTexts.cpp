/*
 * Builds display strings from server values without touching a screen or keeping state. Numbers
 * are clamped or checked before they index a title table, so an odd record yields an empty or
 * boundary title instead of a read past the end. The news line is put together from the post title
 * and an action chosen by type, and the two level texts share jiHuanTitle but count their steps
 * differently.
 */
#include "app/layer/legion/LegionTexts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/utils/Titles.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

constexpr int kLevelsPerTier = 10;
constexpr int kLegendaryLegionLevel = 11;
constexpr int kRankTierWithoutSteps = 5;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr const char* kNoLegion = "暂无";

// The values follow from kJoin = 1 by counting up to kLevelUp = 11 and are compared with the type
// in the server's record, so a new entry in the middle would shift the ones after it.
enum NewsType {
  kJoin = 1,
  kQuit,
  kRename,
  kFlag,
  kKickout,
  kAppoint,
  kDonate,
  kDisband,
  kAnnouncement,
  kAdvert,
  kLevelUp,
};

// A tier past the table keeps the last title, and a negative one gets the first.
std::string jiHuanTitle(int tier) {
  const auto last = static_cast<int>(JiHuanLevel.size()) - 1;
  return std::string(JiHuanLevel[static_cast<std::size_t>(std::clamp(tier, 0, last))]);
}

std::string newsAction(const server_pb::LegionNewsItem& item) {
  switch (item.type()) {
    case kJoin: return "加入了军团";
    case kQuit: return "离开了军团";
    case kRename: return "将军团名" + item.oldname() + "更改为" + item.name();
    case kFlag: return "修改了军团旗帜";
    case kKickout: return "把" + item.tonick() + "请离了军团";
    case kAppoint: return "任命" + item.tonick() + "为" + legionPostTitle(item.topost());
    case kDonate: return "捐献了" + std::to_string(item.price()) + "金币";
    case kDisband: return "进行了解散军团";
    case kAnnouncement: return "修改了军团公告";
    case kAdvert: return "签订了军团纳新合约";
    case kLevelUp: return "军团升级";
    default: return {};
  }
}

}  // namespace

std::string legionFlagImage(int number) { return "TeamQizhiRes/pic_teamhead_" + std::to_string(number) + ".png"; }
std::string legionFlagDialogImage(int number) { return "ui/" + legionFlagImage(number); }

std::string legionPostTitle(int post) {
  // Post 0 is refused although the table has an entry at that index.
  if (post < 1 || post >= static_cast<int>(LegionPost.size())) return {};
  return std::string(LegionPost[static_cast<std::size_t>(post)]);
}

std::string legionNewsLine(const server_pb::LegionNewsItem& item) {
  std::string line = item.ts();
  // Without a sender, the blank and the post title are left out too, and the action follows the
  // time stamp directly.
  if (!item.fromnick().empty()) line += " " + legionPostTitle(item.frompost()) + item.fromnick();
  return line + newsAction(item);
}

std::string progressText(std::int64_t value, std::int64_t next) {
  if (next <= 0) return "0%";
  // Works in hundredths of a per cent: 1 of 4 gives 2500, written "25.00", then cut to "25." and
  // "25". The point stops the stripping of zeros, so 100.00 becomes "100" and not "1".
  const auto hundredths = static_cast<std::int64_t>(std::floor(static_cast<double>(value) / static_cast<double>(next) * 10000 + 0.5));
  std::string text = fmt::format("{}.{:02}", hundredths / 100, std::abs(hundredths % 100));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + "%";
}

float progressPercent(std::int64_t value, std::int64_t next) {
  if (next <= 0) return 0;
  // Only the bar is capped: 6000 of 5000 fills it to 100 while progressText says "120%".
  return std::clamp(static_cast<float>(static_cast<double>(value) / static_cast<double>(next) * 100), 0.f, 100.f);
}

std::string offlineText(std::int64_t now, std::int64_t lastOnline) {
  const std::int64_t days = std::max<std::int64_t>(0, now - lastOnline) / kSecondsPerDay;
  return days < 1 ? "小于1天" : std::to_string(days) + "天";
}

bool noticeIsBlank(std::string_view notice) { return notice.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string memberLevelText(int level) {
  // Counting from zero keeps level 10 as step 10 of tier 0; level 11 is step 1 of tier 1.
  const int from = std::max(level, 1) - 1;
  return std::to_string(from % kLevelsPerTier + 1) + "阶" + jiHuanTitle(from / kLevelsPerTier);
}

std::string boardLevelText(std::optional<int> level) {
  // No shift by one here: level 10 reads as step 0 of tier 1, and a missing level as step 0 of
  // tier 0.
  const int value = std::max(level.value_or(0), 0);
  return " " + std::to_string(value % kLevelsPerTier) + "阶" + jiHuanTitle(value / kLevelsPerTier);
}

std::string rankText(std::optional<int> dan, std::optional<int> star) {
  const Duan duan = duanConverted(dan.value_or(0));
  const std::string stars = "(" + std::to_string(star.value_or(0)) + "颗星)";
  const std::string title(duanTitle(duan.tier));
  // Tiers from 5 upwards show the title and the stars without a step number.
  if (duan.tier < kRankTierWithoutSteps) return title + std::to_string(duan.step) + "级" + stars;
  return title + stars;
}

std::string collectionText(std::optional<double> cardRatio) {
  const double ratio = cardRatio.value_or(0);
  if (ratio == 0 || !std::isfinite(ratio)) return "收集度: 0%";
  return fmt::format("收集度: {:.2f}%", ratio * 100);
}

std::string achievementText(std::optional<int> total) { return "成就分: " + std::to_string(total.value_or(0)); }

std::string boardLegionText(const std::string& legionName) {
  // A name of "0" counts as no legion, just like an empty one.
  return "军团: " + (legionName.empty() || legionName == "0" ? std::string(kNoLegion) : legionName);
}

std::string legionLevelText(int legionLevel) {
  return legionLevel < kLegendaryLegionLevel ? std::to_string(legionLevel) + "级军团" : "传奇军团";
}

}  // namespace cardduel
