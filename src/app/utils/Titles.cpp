/*
 * Holds the title tables and turns raw numbers into entries of them. The level and rank look-ups
 * are held inside their tables, so an odd number still shows a title, while item types and cost
 * tips answer nothing when out of range. In the arrays a value is its own index, so an entry
 * inserted in the middle would shift the names of those after it.
 */
#include "app/utils/Titles.h"

#include <algorithm>

namespace cardduel {

namespace {
constexpr int kLevelsPerTier = 10;
constexpr int kStepsPerDuan = 10;
}  // namespace

const std::array<std::string_view, kPropTypeCount> PropType = {
    "卡牌",       "怪兽卡卡包", "魔法卡卡包", "陷阱卡卡包",   "随机卡牌",   "金币",         "钻石",
    "银尘",       "金尘",       "本期新卡",   "往期套卡",     "key卡",      "随心选",       "闪卡",
    "怪兽特效卡", "魔法特效卡", "特效卡",     "头像",         "头像框",     "卡背",         "卡牌专属皮肤",
    "卡垫",       "泛指所有特效卡", "双倍经验卡", "双倍贡献度卡", "行动力卡", "百变卡",       "集换许可证",
    "秘典经验箱", "闪卡抽取器", "段位保护卡", "特效抽取器",   "好友扩容",   "大喇叭",       "牌皮肤",
    "卡牌皮肤",   "闪卡皮肤",   "标准卡包",   "光芒之力卡盒", "背包道具",   "改名卡",       "卡组便携册",
    "卡组扩容页", "光芒之力卡包"};

std::optional<std::string_view> propTypeName(int type) {
  if (type < 0 || type >= kPropTypeCount) return std::nullopt;
  return PropType[static_cast<size_t>(type)];
}

const std::array<std::string_view, 10> JiHuanLevel = {"见习集换师", "初级集换师", "中级集换师", "高级集换师",
                                                      "资深集换师", "精英集换师", "大师集换师", "宗师集换师",
                                                      "传奇集换师", "不朽集换师"};

const std::array<std::string_view, 6> DuanWei = {"铁卫", "铜锋", "银翼", "金辉", "星耀", "传说"};

const std::array<std::string_view, 5> LegionPost = {"", "军团长", "副军团长", "精英", "成员"};

std::string GGetJihuanLevel(std::optional<int> level) {
  const int value = std::max(0, level.value_or(0));
  // Level 37 gives tier 3 and step 7; level 120 would be tier 12 and is held at the last one, 9,
  // with step 0.
  const size_t tier = std::min(static_cast<size_t>(value / kLevelsPerTier), JiHuanLevel.size() - 1);
  return std::to_string(value % kLevelsPerTier) + "阶" + std::string(JiHuanLevel[tier]);
}

Duan duanConverted(int dan) {
  if (dan <= 0) return {};
  const int step = dan % kStepsPerDuan;
  // One is taken off first so that a full tier stays in its tier: rank 10 is (0, 10) and rank 11
  // is (1, 1).
  return {(dan - 1) / kStepsPerDuan, step == 0 ? kStepsPerDuan : step};
}

std::string_view duanTitle(int tier) {
  // Negatives are raised to 0 before the cast, which would otherwise turn them into huge indexes
  // and so into the highest title.
  return DuanWei[std::clamp(static_cast<size_t>(std::max(tier, 0)), size_t{0}, DuanWei.size() - 1)];
}

const std::map<std::string_view, std::array<std::string_view, 2>> TIPS_TYPE = {
    {"RspModifyUserNickname", {"本次改名使用道具", "本次改名使用钻石"}},
    {"RspAddDeckCapacity", {"本次扩容使用道具", "本次扩容使用钻石"}},
};

std::optional<std::string_view> costTip(std::string_view replyClass, int tool) {
  auto it = TIPS_TYPE.find(replyClass);
  if (it == TIPS_TYPE.end() || tool < 1 || tool > 2) return std::nullopt;
  return it->second[static_cast<size_t>(tool - 1)];
}

}  // namespace cardduel
