/*
 * Pins the lookup tables and constants that screens share: level and rank titles, item names, rule
 * texts, event keys and message ids. The lookups are called with values inside, at the edge of and
 * outside their tables, since an unknown value must give a fallback or an empty result. The event
 * keys are checked as a group, because two equal keys would deliver one event to the listeners of
 * another.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/utils/AppEvents.h"
#include "app/utils/MessageIds.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/Titles.h"

using namespace cardduel;

TEST(Titles, LevelTextsAndRankTiers) {
  const std::string tier0(JiHuanLevel[0]);
  const std::string tier1(JiHuanLevel[1]);
  EXPECT_EQ(GGetJihuanLevel(std::nullopt), GGetJihuanLevel(0));
  EXPECT_EQ(GGetJihuanLevel(0), "0阶" + tier0);
  EXPECT_EQ(GGetJihuanLevel(10), "0阶" + tier1);
  // The last digit is the step and the remaining digits choose the tier, so 19 is step 9 of tier
  // 1. A level as high as 500 gets the last tier name, and a missing level counts as 0.
  EXPECT_EQ(GGetJihuanLevel(19), "9阶" + tier1);
  EXPECT_EQ(GGetJihuanLevel(500), "0阶" + std::string(JiHuanLevel.back()));

  // Ranks count from 1 in groups of ten, and the second number runs from 1 to 10, not from 0 to 9.
  // So 50 is still {4, 10} and 51 opens the next group as {5, 1}; 0 stands apart as {0, 0}.
  const std::pair<int, Duan> ranks[] = {{0, {0, 0}}, {1, {0, 1}}, {10, {0, 10}}, {11, {1, 1}}, {50, {4, 10}}, {51, {5, 1}}};
  for (auto [dan, expected] : ranks) EXPECT_EQ(duanConverted(dan), expected) << dan;
  EXPECT_EQ(duanTitle(99), DuanWei.back());
}

TEST(Titles, ItemNamesAndCostTips) {
  EXPECT_EQ(PropType[E_PropType::PT_Card], "卡牌");
  EXPECT_EQ(PropType[E_PropType::PT_Zs], "钻石");
  EXPECT_EQ(PropType[43], "光芒之力卡包");
  // The index 43 above is the last name; the checked lookup answers 44 with nothing.
  EXPECT_EQ(propTypeName(44), std::nullopt);
  EXPECT_EQ(costTip("RspModifyUserNickname", 2), "本次改名使用钻石");
  EXPECT_EQ(costTip("RspAddDeckCapacity", 1), "本次扩容使用道具");
  // Cost kinds 1 and 2 have a text for this reply; 0 gives no tip.
  EXPECT_EQ(costTip("RspAddDeckCapacity", 0), std::nullopt);
}

TEST(RuleInfo, EntriesTheScreensLookUp) {
  const RuleEntry* tasks = ruleInfo("CardTaskLayer");
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->title, "[任务]");
  ASSERT_EQ(tasks->detail.size(), 4u);
  EXPECT_EQ(tasks->detail[1], "2. 日常任务重置时间为每日00:00:00");
  const std::pair<const char*, size_t> sizes[] = {{"LeisureMatchingLayer", 3}, {"RankMatchingLayer", 5},
                                                  {"CardSecretLayer", 5},      {"BuJiKuLayer", 4},
                                                  {"TavernLayerArchive", 2},   {"TeamMatchingLayer", 9}};
  for (auto [screen, lines] : sizes) {
    // Asserted, not expected, because the next line dereferences the entry.
    ASSERT_NE(ruleInfo(screen), nullptr) << screen;
    EXPECT_EQ(ruleInfo(screen)->detail.size(), lines) << screen;
  }
  for (const char* none : {"MatchingLayer", "KnapsackLayer", "CardGiftLayer", "TavernLayer", "CardBuyShopLayer"})
    EXPECT_EQ(ruleInfo(none), nullptr) << none;
  // Line counts for the draw pool tags, which start at 1, hence the tag - 1 below. Tag 5 has no
  // rule.
  const size_t poolLines[] = {3, 7, 7, 9};
  for (int tag = 1; tag <= 4; ++tag) EXPECT_EQ(drawPoolRule(tag)->detail.size(), poolLines[tag - 1]);
  EXPECT_EQ(drawPoolRule(1)->title, "[金币抽卡]");
  EXPECT_EQ(drawPoolRule(5), nullptr);
  // This screen has a list of four entries, so the lookup of a single entry finds nothing for it
  // in the loop above.
  EXPECT_EQ(ruleInfoList("CardBuyShopLayer")->size(), 4u);
}

TEST(EventKeys, DistinctFromEachOtherAndFromMessageIds) {
  const std::vector<EventKey> keys = {
      EVENT_CHANGE_DIAMOND.key, EVENT_CHANGE_GOLD.key, EVENT_CHANGE_NAME.key, EVENT_CHANGE_AVATARBOX.key,
      EVENT_CHANGE_TEAMNAME.key, EVENT_CHANGE_TEAMGONGGAO.key, EVENT_CHANGE_TEAMQIZHI.key,
      EVENT_FRIEND_GETLIS.key, EVENT_FRIEND_APPLY_GETLIS.key, EVENT_FRIEND_APPLY_AGREE.key,
      EVENT_FRIEND_APPLY_REFUSED.key, EVENT_FRIEND_FRIEND_APPLY_REFUSH.key, EVENT_FRIEND_FRIEND_FREUSH.key,
      EVENT_FRIEND_FRIEND_DELETE.key, EVENT_FRIEND_EMAIL_GET.key, EVENT_EMAIL_PICKED_SUCCESS.key,
      EVENT_INVITE_GET_INFO.key, EVENT_INVITE_PICKED_SUCESS.key, EVENT_INVITE_BIND_SUCESS.key,
      EVENT_NOTICE_GET_INFO.key, EVENT_NOTICE_ALREADY_READ_INFO.key, EVENT_BUTTOM_CLICK_TASK.key,
      EVENT_BUTTOM_CLICK_BEER.key, EVENT_BUTTOM_CLICK_Friend.key, EVENT_BUTTOM_CLICK_Shop.key};
  EXPECT_EQ(keys.size(), 25u);
  // A set drops duplicates, so equal sizes mean that no two keys are the same.
  EXPECT_EQ(std::set<EventKey>(keys.begin(), keys.end()).size(), keys.size());
  for (const EventKey& k : keys) {
    // A variant holding text never equals one holding a number, which keeps these keys apart from
    // numeric message ids.
    ASSERT_TRUE(std::holds_alternative<std::string>(k));
    EXPECT_FALSE(std::get<std::string>(k).empty());
  }
  EXPECT_EQ(MSG_ReqSetProcess, 10000);
  EXPECT_EQ(MSG_RspModifyUserNickname, 10044);
  EXPECT_EQ(RspSTOCDrawPB, 36);
}
