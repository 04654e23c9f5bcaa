// The texts the legion screens and the leaderboards write from server records.
#include <gtest/gtest.h>

#include "app/layer/legion/LegionTexts.h"
#include "lobby/legion.pb.h"

using namespace cardduel;

namespace {

// Only the type, the sender and the sender's post vary between cases. The other fields are filled
// even for types that print none of them, so a line that picks up a wrong field shows it.
server_pb::LegionNewsItem news(int type, const std::string& fromNick, int fromPost) {
  server_pb::LegionNewsItem item;
  item.set_ts("03-05 18:20");
  item.set_type(type);
  item.set_fromnick(fromNick);
  item.set_frompost(fromPost);
  item.set_tonick("墨染青衣");
  item.set_topost(3);
  item.set_price(100);
  item.set_name("青龙会");
  item.set_oldname("星火");
  return item;
}

TEST(LegionTexts, NewsLinesNameTheSenderAndWhatHappened) {
  struct Case {
    int type;
    std::string fromNick;
    int fromPost;
    std::string line;
  };
  // With an empty sender the line drops the post title and the space after the time as well. Post
  // 9 has no title, so the nickname stands alone, and type 12 adds nothing after it.
  const Case cases[] = {
      {7, "", 2, "03-05 18:20捐献了100金币"},
      {7, "苍穹剑客", 2, "03-05 18:20 副军团长苍穹剑客捐献了100金币"},
      {3, "苍穹剑客", 1, "03-05 18:20 军团长苍穹剑客将军团名星火更改为青龙会"},
      {6, "苍穹剑客", 1, "03-05 18:20 军团长苍穹剑客任命墨染青衣为精英"},
      {5, "苍穹剑客", 9, "03-05 18:20 苍穹剑客把墨染青衣请离了军团"},
      {11, "", 0, "03-05 18:20军团升级"},
      {12, "苍穹剑客", 4, "03-05 18:20 成员苍穹剑客"},
  };
  for (const auto& c : cases) EXPECT_EQ(legionNewsLine(news(c.type, c.fromNick, c.fromPost)), c.line) << c.type;
}

TEST(LegionTexts, ProgressRoundsHalfUpWithoutTrailingZerosAndSurvivesAZeroTarget) {
  EXPECT_EQ(progressText(1234, 5000), "24.68%");
  EXPECT_FLOAT_EQ(progressPercent(1234, 5000), 24.68f);
  EXPECT_EQ(progressText(1, 2), "50%");
  EXPECT_EQ(progressText(5000, 5000), "100%");
  EXPECT_EQ(progressText(1, 3), "33.33%");
  EXPECT_EQ(progressText(1, 8), "12.5%");
  // 7000 of 5000 would be 140, so the percentage is capped at 100.
  EXPECT_FLOAT_EQ(progressPercent(7000, 5000), 100.f);
  EXPECT_EQ(progressText(10, 0), "0%");
  EXPECT_FLOAT_EQ(progressPercent(10, 0), 0.f);
}

TEST(LegionTexts, OfflineTimeCountsWholeDays) {
  const std::int64_t now = 1'800'000'000;
  EXPECT_EQ(offlineText(now, now - 23 * 3600), "小于1天");
  EXPECT_EQ(offlineText(now, now - 86400), "1天");
  // Three days and five seconds give 3, as the rest is cut off. A time ahead of now, as in the
  // next check, reads as less than a day.
  EXPECT_EQ(offlineText(now, now - 3 * 86400 - 5), "3天");
  EXPECT_EQ(offlineText(now, now + 600), "小于1天");
}

TEST(LegionTexts, TheTwoLevelRulesDifferAtTheTenthLevel) {
  // The member rule starts a new title after ten steps, so 10 is still step 10 of the first title
  // and 11 is step 1 of the second. Level 0 is read as 1, and 500 stops at the last step of the
  // last title. The board rule already moves to the second title at 10, with step 0.
  EXPECT_EQ(memberLevelText(1), "1阶见习集换师");
  EXPECT_EQ(memberLevelText(10), "10阶见习集换师");
  EXPECT_EQ(memberLevelText(11), "1阶初级集换师");
  EXPECT_EQ(memberLevelText(0), "1阶见习集换师");
  EXPECT_EQ(memberLevelText(500), "10阶不朽集换师");
  EXPECT_EQ(boardLevelText(10), " 0阶初级集换师");
  EXPECT_EQ(boardLevelText(std::nullopt), " 0阶见习集换师");
}

TEST(LegionTexts, BoardValues) {
  EXPECT_EQ(rankText(0, 0), "铁卫0级(0颗星)");
  EXPECT_EQ(rankText(std::nullopt, std::nullopt), "铁卫0级(0颗星)");
  // The tens choose the title and the units the step: 13 is the second title, step 3. At 55 the
  // step is left out and only the stars remain.
  EXPECT_EQ(rankText(13, 2), "铜锋3级(2颗星)");
  EXPECT_EQ(rankText(55, 4), "传说(4颗星)");
  // The input is a fraction, so 0.5 is 50.00%. Zero and an absent value are written without
  // decimals.
  EXPECT_EQ(collectionText(0.5), "收集度: 50.00%");
  EXPECT_EQ(collectionText(0), "收集度: 0%");
  EXPECT_EQ(collectionText(std::nullopt), "收集度: 0%");
  EXPECT_EQ(achievementText(std::nullopt), "成就分: 0");
  EXPECT_EQ(boardLegionText("0"), "军团: 暂无");
  EXPECT_EQ(boardLegionText(""), "军团: 暂无");
  EXPECT_EQ(boardLegionText("青龙会"), "军团: 青龙会");
  EXPECT_EQ(legionLevelText(10), "10级军团");
  EXPECT_EQ(legionLevelText(11), "传奇军团");
  EXPECT_EQ(legionPostTitle(9), "");
}

TEST(LegionTexts, ANoticeOfBlanksCountsAsNone) {
  // Tabs and line ends count as blanks too, while a single full stop is already a notice.
  for (const char* blank : {"", "    ", " \t\r\n"}) EXPECT_TRUE(noticeIsBlank(blank)) << '"' << blank << '"';
  for (const char* said : {"周六集合", "  集合 ", "."}) EXPECT_FALSE(noticeIsBlank(said)) << said;
}

}  // namespace
