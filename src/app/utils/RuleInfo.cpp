/*
 * Holds the screens' help in two constant tables, one entry per screen or a list of entries, and
 * finds it by class name. Both tables are built on first use and never change, so the returned
 * pointers stay valid while the program runs normally. A pool's help is found by its position in
 * the draw shop's list.
 */
#include "app/utils/RuleInfo.h"

#include <map>

namespace cardduel {

namespace {

using Rules = std::map<std::string, RuleEntry, std::less<>>;

// Each row is a class name, then a title with its lines. The line numbers are part of the strings,
// so adding or dropping a line means renumbering those after it.
const Rules& rules() {
  static const Rules table = {
      {"LeisureMatchingLayer",
       {"[休闲匹配]",
        {"1. 休闲匹配全天开放，每日可参与的场次有限。", "2. 休闲匹配的胜负不影响段位与段位积分。",
         "3. 每场对局结束后均可获得集换经验，胜利获得更多。"}}},
      {"RankMatchingLayer",
       {"[排位赛]",
        {"1. 排位赛以赛季为周期，每个赛季持续约一个月。", "2. 排位赛每日10:00至24:00开放匹配。",
         "3. 胜利获得段位积分，失败扣除段位积分。", "4. 积分满额时段位提升，积分不足时段位可能下降。",
         "5. 赛季结束时按最高段位发放赛季奖励。"}}},
      {"CardSecretLayer",
       {"[秘典]",
        {"1. 完成每日任务可获得秘典经验。", "2. 秘典每提升一级即可领取对应等级的奖励。",
         "3. 部分奖励需要开启高级秘典后才可领取。", "4. 开启豪华秘典可同时获得全部高级奖励及主题皮肤三件套。",
         "5. 秘典结束前未领取的奖励将会失效，请及时领取。"}}},
      {"CardTaskLayer",
       {"[任务]",
        {"1. 所有任务奖励需集换师手动领取，重置后无法补领视为自动放弃奖励", "2. 日常任务重置时间为每日00:00:00",
         "3. 周常任务重置时间为每周一00:00:00", "4. 赛季任务重置时间为本赛季结束时间。"}}},
      {"BuJiKuLayer",
       {"[补给库]",
        {"1. 补给库中的物资可使用军团贡献兑换。", "2. 军团贡献可通过军团赛对局和捐献金币获得。",
         "3. 大部分物资有兑换次数限制，次数随军团等级提升而增加。",
         "4. 捐献10、100、1000金币，军团与捐献者各获得10、100、1000点贡献。"}}},
      {"TavernLayerArchive",
       {"[成就]", {"1. 每完成一项成就，可获得其对应的成就分。", "2. 点击某一项成就，可直接在个人信息中显示。"}}},
      {"TeamMatchingLayer",
       {"[军团赛]",
        {"1. 加入军团的集换师均可参加军团赛。", "2. 军团赛每周一至周五开放，周六结算排名。",
         "3. 每周需由军团长或副军团长报名后方可参赛。", "4. 每场胜利为军团获得3点战绩积分。",
         "5. 每场平局或失败为军团获得1点战绩积分。", "6. 按军团战绩积分排名，周末发放排名奖励。",
         "7. 本周中途退出军团的集换师不能获得本周奖励。", "8. 同一军团的成员之间不会匹配到一起。",
         "9. 使用双倍贡献度卡可使对局获得的贡献翻倍。"}}},
  };
  return table;
}

// Screens whose help comes in several entries: the draw shop has one per pool.
const std::map<std::string, std::vector<RuleEntry>, std::less<>>& ruleLists() {
  // The order matters: drawPoolRule() takes tag 1 as the first entry, so moving or inserting one
  // shifts the help of the pools after it.
  static const std::map<std::string, std::vector<RuleEntry>, std::less<>> lists = {{"CardBuyShopLayer", {
      {"[金币抽卡]",
       {"1. 金币抽卡消耗金币，每日可免费抽取5次。", "2. 每次抽取获得一张随机卡牌。",
        "3. 金币抽卡不会产出key卡与卡牌皮肤。"}},
      {"[常驻卡包]",
       {"1. 常驻卡包消耗钻石购买。", "2. 每个卡包包含5张卡牌。", "3. 购买后可立即开启，也可存入背包稍后开启。",
        "4. 每个卡包有一定概率开出key卡。", "5. 每开启100个卡包必定获得一张key卡。",
        "6. 开出的卡牌有一定概率附带卡牌皮肤。", "7. 重复的卡牌可分解为银尘或金尘。"}},
      {"[主题卡包]",
       {"1. 主题卡包消耗钻石购买。", "2. 每个卡包包含5张卡牌。", "3. 购买后可立即开启，也可存入背包稍后开启。",
        "4. 卡包中的卡牌大部分来自当期主题。", "5. 每个卡包有一定概率开出key卡。",
        "6. 每开启100个卡包必定获得一张key卡。", "7. 开出的卡牌有一定概率附带卡牌皮肤。"}},
      {"[主题卡盒]",
       {"1. 主题卡盒消耗钻石购买。", "2. 每个卡盒包含1张自选K卡与80个主题卡包。",
        "3. K卡可在当期主题的key卡中任意选择一张。", "4. 卡盒中的主题卡包存入背包，可随时开启。",
        "5. 主题卡包的卡牌大部分来自当期主题。", "6. 每开启100个主题卡包必定获得一张key卡。",
        "7. 开出的卡牌有一定概率附带卡牌皮肤。", "8. 卡盒中剩余卡牌不足时无法继续购买。",
        "9. 卡盒内容以购买时的当期主题为准。"}},
  }}};
  return lists;
}

}  // namespace

const RuleEntry* ruleInfo(std::string_view screenClass) {
  // The table's std::less<> compares a string_view with the keys directly, without building a
  // string. The match is exact, including case.
  auto it = rules().find(screenClass);
  return it == rules().end() ? nullptr : &it->second;
}

// Separate from ruleInfo(): "CardBuyShopLayer" is found only here, and ruleInfo() gives null for
// it.
const std::vector<RuleEntry>* ruleInfoList(std::string_view screenClass) {
  auto it = ruleLists().find(screenClass);
  return it == ruleLists().end() ? nullptr : &it->second;
}

const RuleEntry* drawPoolRule(int poolTag) {
  const auto* pools = ruleInfoList("CardBuyShopLayer");
  // With four entries, tags 1 to 4 pass, while 0 and 5 give null. The size is cast to int so that
  // the comparison stays signed.
  if (!pools || poolTag < 1 || poolTag > static_cast<int>(pools->size())) return nullptr;
  // Tag 4 reads index 3. The range check has to come first, as tag 0 would give -1, which turns
  // into a huge size_t.
  return &(*pools)[static_cast<size_t>(poolTag - 1)];
}

}  // namespace cardduel
