/*
 * Checks leaderboards, likes, achievements, the memorial book and invite rewards by sending
 * requests to the server and reading its replies. Each test joins a fresh player, so a like or a
 * claim starts unused. Several tests ask the same question before and after an action and compare
 * the two replies, which makes the order of requests matter. Failures are checked by their result
 * codes, next to the case that succeeds.
 */
#include "SocialWorld.h"
#include "lobby/friend.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel::server::testing {
namespace {

// The types run from 1 to 5. Type 1, the season board, is written as a plain number below.
constexpr int kLevelBoard = 2;
constexpr int kLegionBoard = 4;

server_pb::ReqGetRankInfo board(int type) {
  server_pb::ReqGetRankInfo request;
  request.set_type(type);
  return request;
}

class Boards : public SocialWorld {};

TEST_F(Boards, EveryBoardIsFilledAndRankedFromTheTop) {
  auto& anna = join("安娜");
  // The type is added to each message, so a failure names its board.
  for (int type = 1; type <= 5; ++type) {
    const auto reply = anna.ask<server_pb::RspGetRankInfo>(board(type));
    ASSERT_EQ(reply.result(), 200) << type;
    ASSERT_GE(reply.items_size(), 3) << type;
    EXPECT_EQ(reply.items(0).rank(), 1) << type;
    EXPECT_TRUE(reply.islikes()) << type;
  }
  const auto levels = anna.ask<server_pb::RspGetRankInfo>(board(kLevelBoard));
  // Starting at 1 lets each place be compared with the one above it. Equal levels are allowed to
  // follow each other.
  for (int place = 1; place < levels.items_size(); ++place)
    EXPECT_GE(levels.items(place - 1).level(), levels.items(place).level());
  EXPECT_GT(levels.rank(), 0);
  // The season board follows this season's ranks and stars; a player without duels stands first rank.
  const auto season = anna.ask<server_pb::RspGetRankInfo>(board(1));
  for (int place = 1; place < season.items_size(); ++place) {
    const auto& above = season.items(place - 1);
    const auto& below = season.items(place);
    // The rank decides first, and the stars count only between equal ranks: rank 3 with no star
    // stands above rank 2 with five.
    EXPECT_TRUE(above.dan() > below.dan() || (above.dan() == below.dan() && above.star() >= below.star())) << place;
  }
  // The top entry must be above the first rank, so the order is not tested on a board where
  // everyone is equal.
  EXPECT_GT(season.items(0).dan(), 1);
  for (const auto& item : season.items()) {
    if (item.uid() != anna.uid) continue;
    EXPECT_EQ(item.dan(), 1);
    EXPECT_EQ(item.star(), 0);
  }
  // The player has no legion, so her own place on the legion board is 0, while the level board
  // gave her a place above 0.
  EXPECT_EQ(anna.ask<server_pb::RspGetRankInfo>(board(kLegionBoard)).rank(), 0);
  const auto legions = anna.ask<server_pb::RspGetRankInfo>(board(kLegionBoard));
  EXPECT_FALSE(legions.items(0).legionname().empty());
  // 6 and 0 lie just outside the valid types on either side.
  EXPECT_EQ(anna.ask<server_pb::RspGetRankInfo>(board(6)).result(), 204);
  EXPECT_EQ(anna.ask<server_pb::RspGetRankInfo>(board(0)).result(), 204);

  server_pb::ReqGetOtherCardDeck deck;
  // The uid comes from a board entry, so it belongs to a player the server knows; the made-up uid
  // further down gets 203.
  deck.set_uid(levels.items(0).uid());
  const auto decks = anna.ask<server_pb::RspGetOtherCardDeck>(deck);
  EXPECT_EQ(decks.result(), 200);
  EXPECT_GT(decks.decks_size(), 0);
  deck.set_uid(999999);
  EXPECT_EQ(anna.ask<server_pb::RspGetOtherCardDeck>(deck).result(), 203);
}

TEST_F(Boards, ABoardIsLikedOnceADayForGold) {
  auto& anna = join("安娜");
  // The gold is read before the like, because the reply carries the new total: old gold plus the
  // bonus.
  const int gold = goldOf(anna);
  server_pb::ReqRankLikes like;
  like.set_type(kLevelBoard);
  const auto liked = anna.ask<server_pb::RspRankLikes>(like);
  ASSERT_EQ(liked.result(), 200);
  ASSERT_EQ(liked.bonus_size(), 1);
  EXPECT_EQ(liked.jb(), gold + liked.bonus(0).delta());
  EXPECT_EQ(anna.ask<server_pb::RspRankLikes>(like).result(), 471);
  // The like is used up for this board alone, and the legion board can still be liked.
  EXPECT_FALSE(anna.ask<server_pb::RspGetRankInfo>(board(kLevelBoard)).islikes());
  EXPECT_TRUE(anna.ask<server_pb::RspGetRankInfo>(board(kLegionBoard)).islikes());
}

TEST_F(Boards, AchievementsFollowThePlayersStateAndOnlyDoneOnesAreWorn) {
  auto& anna = join("安娜");
  const auto before = anna.ask<server_pb::RspGetGameAchievementList>(server_pb::ReqGetGameAchievementList{});
  ASSERT_EQ(before.result(), 200);
  ASSERT_GT(before.items_size(), 0);
  int legionAchievement = 0;
  for (const auto& item : before.items()) {
    EXPECT_LE(item.progress(), item.total());
    // The achievement is found by its series and a total of 1, not by a fixed id. With a total of
    // 1, a single event is enough to finish it.
    if (item.series() == 3 && item.total() == 1) legionAchievement = item.id();
  }
  ASSERT_NE(legionAchievement, 0);
  server_pb::ReqGameAchievementModify wear;
  wear.set_id(legionAchievement);
  // Wearing it is refused while it is not done; the same request succeeds after the join.
  EXPECT_EQ(anna.ask<server_pb::RspGameAchievementModify>(wear).result(), 425);

  const auto list = anna.ask<server_pb::RspGetLegionList>(server_pb::ReqGetLegionList{});
  server_pb::ReqLegionJoin apply;
  apply.set_legionid(list.items(0).id());
  anna.ask<server_pb::RspLegionJoin>(apply);
  // The push is read before the next request, so the join has been announced by the time the
  // achievement is worn.
  anna.client->expect<server_pb::PushLegionJoinNotify>();
  const auto worn = anna.ask<server_pb::RspGameAchievementModify>(wear);
  ASSERT_EQ(worn.result(), 200);
  const auto after = anna.ask<server_pb::RspGetGameAchievementList>(server_pb::ReqGetGameAchievementList{});
  // Joining must finish exactly one achievement, so one more that completes on the same event
  // would change this number.
  EXPECT_EQ(after.finish(), before.finish() + 1);
  EXPECT_GT(after.point(), before.point());
  const auto profile = anna.ask<server_pb::RspGetUserInfo>(server_pb::ReqGetUserInfo{}).info();
  EXPECT_EQ(profile.achievement(), worn.achievement());
  EXPECT_EQ(profile.legionid(), list.items(0).id());
  EXPECT_EQ(profile.legionname(), list.items(0).name());
  // An id outside the list gets the same 425 as an achievement that is not done yet.
  wear.set_id(12345);
  EXPECT_EQ(anna.ask<server_pb::RspGameAchievementModify>(wear).result(), 425);
}

TEST_F(Boards, TheMemorialBookPagesByTagAndFiltersByPlayer) {
  auto& anna = join("安娜");
  server_pb::ReqGetRememberBookList request;
  request.set_tag(1);
  request.set_page(1);
  const auto all = anna.ask<server_pb::RspGetRememberBookList>(request);
  ASSERT_EQ(all.result(), 200);
  ASSERT_GT(all.items_size(), 0);
  EXPECT_FALSE(all.items(0).nickname().empty());
  EXPECT_GT(all.items(0).ts(), 20000000u);
  // The search field takes an int and the uid is unsigned, hence the cast.
  request.set_search(static_cast<int>(all.items(0).uid()));
  const auto one = anna.ask<server_pb::RspGetRememberBookList>(request);
  for (const auto& item : one.items())
    EXPECT_EQ(item.uid(), all.items(0).uid());
  // The request object is reused, so the search is cleared first; otherwise the own-entries filter
  // would be tested together with it.
  request.set_search(0);
  request.set_isself(1);
  // A new player has no entries of her own, so an empty list shows that the filter works.
  EXPECT_EQ(anna.ask<server_pb::RspGetRememberBookList>(request).items_size(), 0);
  request.set_tag(9);
  EXPECT_EQ(anna.ask<server_pb::RspGetRememberBookList>(request).result(), 204);
}

TEST_F(Boards, InviteTiersOpenWithRecruitsAndAreClaimedOnce) {
  auto& anna = join("安娜");
  server_pb::ReqGetInviteInfo info;
  info.set_tag(1);
  const auto before = anna.ask<server_pb::RspGetInviteInfo>(info);
  ASSERT_EQ(before.result(), 200);
  EXPECT_EQ(before.total(), 0);
  ASSERT_GT(before.items_size(), 0);
  // A tier goes from 0, not reached, to 1, open, to 2, claimed. A claim gets 425, 200 and 426 in
  // these states.
  EXPECT_EQ(before.items(0).status(), 0);
  EXPECT_GT(before.time(), 0);
  server_pb::ReqGetInviteBonus claim;
  claim.set_tag(1);
  claim.set_id(before.items(0).id());
  EXPECT_EQ(anna.ask<server_pb::RspGetInviteBonus>(claim).result(), 425);

  // A new player names anna as the inviter during the setup.
  join("博文", anna.uid);
  const auto after = anna.ask<server_pb::RspGetInviteInfo>(info);
  EXPECT_EQ(after.total(), 1);
  ASSERT_EQ(after.invitelist_size(), 1);
  EXPECT_EQ(after.invitelist(0).name(), "博文");
  EXPECT_EQ(after.items(0).status(), 1);
  // The diamonds are read after the recruit has joined and right before the claim, so only the
  // tier's bonus lies between the two totals.
  const int diamonds = diamondsOf(anna);
  const auto claimed = anna.ask<server_pb::RspGetInviteBonus>(claim);
  ASSERT_EQ(claimed.result(), 200);
  EXPECT_EQ(claimed.zs(), diamonds + claimed.bonus(0).val());
  EXPECT_EQ(anna.ask<server_pb::RspGetInviteBonus>(claim).result(), 426);
  EXPECT_EQ(anna.ask<server_pb::RspGetInviteInfo>(info).items(0).status(), 2);
  // One recruit opens the first tier only, so the claim on the second is still refused.
  claim.set_id(after.items(1).id());
  EXPECT_EQ(anna.ask<server_pb::RspGetInviteBonus>(claim).result(), 425);
}

}  // namespace
}  // namespace cardduel::server::testing
