// The shop's plain rules: where a yield is laid out and how a long one is counted, and the draw
// shop's own checks before it asks the server.
#include <gtest/gtest.h>

#include "app/domain/shop/DrawChecks.h"
#include "app/domain/shop/PackYield.h"
#include "lobby/records.pb.h"

namespace cardduel {
namespace {

server_pb::PropBonusItem line(int type, int sort, int key = 1, int have = 0) {
  server_pb::PropBonusItem item;
  item.set_type(type);
  item.set_sort(sort);
  item.set_key(key);
  item.set_have(have);
  item.set_name("item" + std::to_string(sort));
  return item;
}

TEST(PackYield, FiveLinesOrFewerUseTheSlotsAndMoreTheGroupedList) {
  EXPECT_EQ(yieldLayout(0), YieldLayout::singles);
  EXPECT_EQ(yieldLayout(4), YieldLayout::singles);
  EXPECT_EQ(yieldLayout(5), YieldLayout::five);
  EXPECT_EQ(yieldLayout(6), YieldLayout::groupedList);
}

TEST(PackYield, GroupsCountEqualLinesAndListItemsThenKeyOneThenKeyTwo) {
  google::protobuf::RepeatedPtrField<server_pb::PropBonusItem> lines;
  for (const auto& l : {line(0, 7, 2), line(0, 3, 1, 2), line(37, 2), line(0, 7, 2), line(0, 9, 5), line(37, 2), line(0, 7, 2)})
    *lines.Add() = l;
  const auto groups = groupYield(lines);
  ASSERT_EQ(groups.size(), 3u);  // the card of key 5 is left out
  EXPECT_EQ(groups[0].type, 37);
  EXPECT_EQ(groups[0].cnt, 2);
  EXPECT_EQ(groups[1].sort, 3);
  EXPECT_EQ(groups[1].have, 2);
  EXPECT_EQ(groups[2].sort, 7);
  EXPECT_EQ(groups[2].cnt, 3);
}

TEST(PackYield, SlotsStandAsDrawnAndCrowdedChoicesStillFitTheScreen) {
  EXPECT_TRUE(slotPlaces(0).empty());
  ASSERT_EQ(slotPlaces(1).size(), 1u);
  EXPECT_EQ(slotPlaces(1)[0].x, 0);
  const auto five = slotPlaces(5);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[1].y, 300);
  EXPECT_EQ(five[4].x, 170);
  // Eight choices: three rows, none past the 40-unit margins of the 1080-wide canvas.
  const auto eight = slotPlaces(8);
  ASSERT_EQ(eight.size(), 8u);
  for (const auto& place : eight) {
    EXPECT_LE(std::abs(place.x) + 117 * place.scale, 500) << place.x;
    EXPECT_LE(std::abs(place.y) + 169 * place.scale, 760) << place.y;
  }
}

TEST(DrawChecks, RefusalsByBalanceTimeAndFreeDraws) {
  DrawArguments args;
  args.goldPrice = 500;
  args.packPrice = 100;
  args.freeLeft = 1;
  EXPECT_EQ(goldDrawRefusal(args, 0), std::nullopt);  // free: no price check
  args.goldCooldown = 30;
  EXPECT_EQ(goldDrawRefusal(args, 499), "金币不足！");
  EXPECT_EQ(goldDrawRefusal(args, 500), std::nullopt);
  args.goldCooldown = 0;
  args.freeLeft = 0;
  EXPECT_EQ(goldDrawRefusal(args, 0), "金币不足！");

  EXPECT_EQ(permanentPackRefusal(args, 99, true), "钻石不足！");
  EXPECT_EQ(permanentPackRefusal(args, 99, false), "钻石不足无法购买！");
  EXPECT_EQ(permanentPackRefusal(args, 100, true), std::nullopt);

  EXPECT_EQ(themeRefusal(0, 150, 1000), "当前主题已结束！");
  EXPECT_EQ(themeRefusal(-5, 150, 0), "当前主题已结束！");
  EXPECT_EQ(themeRefusal(10, 150, 149), "钻石不足无法购买！");
  EXPECT_EQ(themeRefusal(10, 150, 150), std::nullopt);
}

}  // namespace
}  // namespace cardduel
