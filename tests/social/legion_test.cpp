/*
 * Takes legions through their life: founding, applications, posts, chat, news, kicking,
 * disbanding, and the depot. Each test lets its players join, has one of them found a legion or
 * pick a seeded one, and then checks the result codes along with what the other members are told
 * by push or see on their next read. Rights depend on the post, so many steps are tried first by a
 * member who may not take them. Membership pushes have to be collected as they come, because the
 * later checks expect the next one.
 */
#include <chrono>
#include <thread>

#include "SocialWorld.h"
#include "lobby/legion.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"

namespace cardduel::server::testing {
namespace {

// Posts as the server numbers them; a newly admitted member starts as kNormal.
constexpr int kLeader = 1;
constexpr int kDeputy = 2;
constexpr int kNormal = 4;
constexpr int kNewsJoin = 1;
constexpr int kNewsQuit = 2;

class Legion : public SocialWorld {
 protected:
  // Founds a legion and returns its id, which the other requests need. It only expects, since
  // GoogleTest's fatal assertions cannot be used in a function that returns a value.
  int found(Player& leader, const std::string& name) {
    server_pb::ReqLegionCreate create;
    create.set_name(name);
    create.set_avatarid(2);
    const auto reply = leader.ask<server_pb::RspLegionCreate>(create);
    EXPECT_EQ(reply.result(), 200);
    EXPECT_EQ(reply.legionname(), name);
    return reply.legionid();
  }

  // Goes the whole way from application to membership and takes the applicant's join push, so the
  // next such push a test expects is a new one. A failed assertion here ends this helper but not
  // the test that called it.
  void admit(Player& leader, Player& applicant, int legion) {
    server_pb::ReqLegionJoin apply;
    apply.set_legionid(legion);
    ASSERT_EQ(applicant.ask<server_pb::RspLegionJoin>(apply).result(), 200);
    server_pb::ReqLegionJoinAgree agree;
    agree.set_rivaluid(applicant.uid);
    agree.set_agree(1);
    ASSERT_EQ(leader.ask<server_pb::RspLegionJoinAgree>(agree).result(), 200);
    const auto joined = applicant.client->expect<server_pb::PushLegionJoinNotify>();
    EXPECT_EQ(joined.legionid(), legion);
    EXPECT_EQ(joined.legionpost(), kNormal);
  }

  // The request names no legion: the server answers for the one the player is in, or with 431 if
  // there is none.
  server_pb::RspGetLegionInfo info(Player& player) {
    return player.ask<server_pb::RspGetLegionInfo>(server_pb::ReqGetLegionInfo{});
  }
};

TEST_F(Legion, FoundedJoinedAndRunByItsPlayers) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  const int diamonds = diamondsOf(anna);
  const int legion = found(anna, "晨曦");
  // Founding costs 500 diamonds, so the balance is read before it.
  EXPECT_EQ(diamondsOf(anna), diamonds - 500);

  server_pb::ReqLegionSearch search;
  search.set_legionid(legion);
  // From here on this variable hides the helper of the same name, which cannot be called by that
  // name again in this test.
  const auto found = bo.ask<server_pb::RspLegionSearch>(search);
  ASSERT_EQ(found.items_size(), 1);
  EXPECT_EQ(found.items(0).name(), "晨曦");
  EXPECT_EQ(found.items(0).total(), 1);

  EXPECT_EQ(info(anna).applytotal(), 0);
  server_pb::ReqLegionJoin apply;
  apply.set_legionid(legion);
  ASSERT_EQ(bo.ask<server_pb::RspLegionJoin>(apply).result(), 200);
  // One application per player and legion may be pending; repeating it gives 437.
  EXPECT_EQ(bo.ask<server_pb::RspLegionJoin>(apply).result(), 437);
  const auto pending = anna.ask<server_pb::RspGetLegionApplyList>(server_pb::ReqGetLegionApplyList{});
  ASSERT_EQ(pending.items_size(), 1);
  EXPECT_EQ(pending.items(0).nickname(), "博文");
  server_pb::ReqLegionJoinAgree agree;
  agree.set_rivaluid(bo.uid);
  agree.set_agree(1);
  ASSERT_EQ(anna.ask<server_pb::RspLegionJoinAgree>(agree).result(), 200);
  EXPECT_EQ(bo.client->expect<server_pb::PushLegionJoinNotify>().legionname(), "晨曦");
  // Agreeing used the application up, so the same answer again finds none and gets 204.
  EXPECT_EQ(anna.ask<server_pb::RspLegionJoinAgree>(agree).result(), 204);

  const auto members = info(bo);
  ASSERT_EQ(members.members_size(), 2);
  // The leader is listed first and the new member after, although it is Bo who asks.
  EXPECT_EQ(members.members(0).uid(), anna.uid);
  EXPECT_EQ(members.members(0).post(), kLeader);
  EXPECT_EQ(members.members(1).post(), kNormal);
  EXPECT_TRUE(members.members(1).online());
  EXPECT_GT(members.members(1).joints(), 20000000u);

  // Only leaders edit; the notice reaches every member's next read.
  server_pb::ReqLegionModifyAnnouncement notice;
  notice.set_announcement("周六集合");
  EXPECT_EQ(bo.ask<server_pb::RspLegionModifyAnnouncement>(notice).result(), 432);
  EXPECT_EQ(anna.ask<server_pb::RspLegionModifyAnnouncement>(notice).result(), 200);
  EXPECT_EQ(info(bo).announcement(), "周六集合");

  // Legion chat reaches the members.
  server_pb::ReqSendChatInfo chat;
  chat.set_tag(3);
  chat.set_msgtype(0);
  chat.set_msg("集合啦");
  // Chen belongs to no legion and joins before the message is sent, so silence on this client
  // shows that the message stayed inside the legion.
  auto& chen = join("陈晨");
  ASSERT_EQ(bo.ask<server_pb::RspSendChatInfo>(chat).result(), 200);
  // The sender receives the message as well as the other member.
  EXPECT_EQ(bo.client->expect<server_pb::PushChatInfo>().msg(), "集合啦");
  EXPECT_EQ(anna.client->expect<server_pb::PushChatInfo>().msg(), "集合啦");
  EXPECT_TRUE(chen.quiet());

  // Appointments follow the posts.
  server_pb::ReqLegionAppoint appoint;
  appoint.set_rivaluid(anna.uid);
  appoint.set_post(kNormal);
  // 432 is the answer to a member whose post does not allow the step; here Bo tries to demote the
  // leader.
  EXPECT_EQ(bo.ask<server_pb::RspLegionAppoint>(appoint).result(), 432);
  appoint.set_rivaluid(bo.uid);
  appoint.set_post(kDeputy);
  const auto appointed = anna.ask<server_pb::RspLegionAppoint>(appoint);
  EXPECT_EQ(appointed.result(), 200);
  // The reply carries the post of the one who appointed, still leader; Bo's new post reaches him
  // through the push.
  EXPECT_EQ(appointed.legionpost(), kLeader);
  EXPECT_EQ(bo.client->expect<server_pb::PushLegionJoinNotify>().legionpost(), kDeputy);

  // The leader stays while others remain; a member leaves freely.
  EXPECT_EQ(anna.ask<server_pb::RspLegionQuit>(server_pb::ReqLegionQuit{}).result(), 440);
  EXPECT_EQ(bo.ask<server_pb::RspLegionQuit>(server_pb::ReqLegionQuit{}).result(), 200);
  // Having left, Bo is in no legion, and a second attempt to leave gets 431.
  EXPECT_EQ(bo.ask<server_pb::RspLegionQuit>(server_pb::ReqLegionQuit{}).result(), 431);
  EXPECT_EQ(info(anna).members_size(), 1);

  server_pb::ReqGetLegionNews page;
  // Pages count from 1; page 0 is refused further down with 204.
  page.set_page(1);
  const auto news = anna.ask<server_pb::RspGetLegionNews>(page);
  ASSERT_GE(news.news_size(), 2);
  // News runs from newest to oldest, so Bo's leaving heads the first page.
  EXPECT_EQ(news.news(0).type(), kNewsQuit);
  EXPECT_EQ(news.news(0).fromnick(), "博文");
  // The feed asks for one page more whenever it bounces at its end: that page is empty.
  page.set_page(news.pagetotal() + 1);
  const auto past = anna.ask<server_pb::RspGetLegionNews>(page);
  EXPECT_EQ(past.result(), 200);
  EXPECT_EQ(past.news_size(), 0);
  EXPECT_EQ(past.pagetotal(), news.pagetotal());
  page.set_page(0);
  EXPECT_EQ(anna.ask<server_pb::RspGetLegionNews>(page).result(), 204);
  const auto brief = anna.ask<server_pb::RspGetLegionBriefInfo>(server_pb::ReqGetLegionBriefInfo{});
  EXPECT_EQ(brief.mypost(), kLeader);
  EXPECT_GT(brief.expend(), 0);
  // Only the presence of a joining entry matters, not its place, so the flag gathers over all the
  // brief's entries.
  bool joinedNews = false;
  for (const auto& item : brief.news()) joinedNews |= item.type() == kNewsJoin;
  EXPECT_TRUE(joinedNews);
}

TEST_F(Legion, NamesAreUniqueAndChecked) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  found(anna, "晨曦");
  server_pb::ReqLegionCreate create;
  create.set_avatarid(1);
  // A name already taken gets 430, while an empty one and one of nine characters are both refused
  // with 204.
  for (const auto& [name, result] : std::vector<std::pair<std::string, int>>{
           {"晨曦", 430}, {"", 204}, {"一二三四五六七八九", 204}}) {
    create.set_name(name);
    EXPECT_EQ(bo.ask<server_pb::RspLegionCreate>(create).result(), result) << name;
  }
  create.set_name("暮光");
  // The name is free, but Anna already has a legion, which gives 433.
  EXPECT_EQ(anna.ask<server_pb::RspLegionCreate>(create).result(), 433);
  // Anna's failed attempt did not reserve the name, so the unknown avatar is what makes this
  // request fail.
  create.set_avatarid(99);
  EXPECT_EQ(bo.ask<server_pb::RspLegionCreate>(create).result(), 204);
}

TEST_F(Legion, DisbandingAndKickingTellTheMembers) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  auto& chen = join("陈晨");
  const int legion = found(anna, "晨曦");
  admit(anna, bo, legion);
  admit(anna, chen, legion);

  server_pb::ReqLegionKickout kick;
  kick.set_rivaluid(anna.uid);
  EXPECT_EQ(bo.ask<server_pb::RspLegionKickout>(kick).result(), 432);
  kick.set_rivaluid(chen.uid);
  EXPECT_EQ(anna.ask<server_pb::RspLegionKickout>(kick).result(), 200);
  // The join push also announces the loss of a legion: an id of 0 means the player is now in none.
  EXPECT_EQ(chen.client->expect<server_pb::PushLegionJoinNotify>().legionid(), 0);

  EXPECT_EQ(bo.ask<server_pb::RspLegionDisclan>(server_pb::ReqLegionDisclan{}).result(), 432);
  EXPECT_EQ(anna.ask<server_pb::RspLegionDisclan>(server_pb::ReqLegionDisclan{}).result(), 200);
  // Disbanding sends the remaining member the same push with id 0; afterwards Bo has no legion to
  // read, and the old id finds nothing in a search.
  EXPECT_EQ(bo.client->expect<server_pb::PushLegionJoinNotify>().legionid(), 0);
  EXPECT_EQ(info(bo).result(), 431);
  server_pb::ReqLegionSearch search;
  search.set_legionid(legion);
  EXPECT_EQ(bo.ask<server_pb::RspLegionSearch>(search).result(), 434);
}

TEST_F(Legion, AMemberWhoLeftShowsWhenTheyWereLastOnline) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  const int legion = found(anna, "晨曦");
  admit(anna, bo, legion);
  // Puts time between joining and leaving, so the last-online time checked below cannot be
  // mistaken for the time of joining.
  wait(5000);
  const std::int64_t left = now;
  bo.client.reset();
  // Returns a copy of the member, so the result outlives the reply it came from, which is often a
  // temporary. If Bo is missing, the test is marked as failed and an empty member is returned.
  auto boIn = [&](const server_pb::RspGetLegionInfo& reply) {
    for (const auto& member : reply.members())
      if (member.uid() == bo.uid) return member;
    ADD_FAILURE() << "no member " << bo.uid;
    return server_pb::LegionMemberInfo{};
  };
  // The server learns of the closed connection on its own thread.
  server_pb::LegionMemberInfo gone;
  // Asks again up to 50 times with 20 ms between, about a second in all, and stops as soon as Bo
  // shows as offline.
  for (int tries = 0; tries < 50; ++tries) {
    gone = boIn(info(anna));
    if (!gone.online()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(gone.online());
  EXPECT_EQ(gone.lastonline(), left);
  // Three days later the time must still be the moment of leaving: reading the legion does not
  // move it.
  wait(3 * 86400);
  EXPECT_EQ(boIn(info(anna)).lastonline(), left);
  EXPECT_EQ(boIn(info(anna)).joints(), gone.joints());
}

TEST_F(Legion, ALonePlayerFindsSeededLegionsThatTakeApplicationsAtOnce) {
  auto& anna = join("安娜");
  const auto list = anna.ask<server_pb::RspGetLegionList>(server_pb::ReqGetLegionList{});
  ASSERT_GE(list.items_size(), 3);
  server_pb::ReqLegionJoin apply;
  apply.set_legionid(list.items(0).id());
  // No leader has to agree here: the join push follows the application directly.
  ASSERT_EQ(anna.ask<server_pb::RspLegionJoin>(apply).result(), 200);
  EXPECT_EQ(anna.client->expect<server_pb::PushLegionJoinNotify>().legionid(), list.items(0).id());
  const auto members = info(anna);
  EXPECT_GE(members.members_size(), 2);
  for (const auto& member : members.members()) {
    // Anna is connected, so the checks on absent members do not apply to her.
    if (member.uid() == anna.uid) continue;
    EXPECT_FALSE(member.online());
    // Seeded members must have been away for at least an hour, 3600 seconds, by the test's clock.
    EXPECT_LE(member.lastonline(), now - 3600) << member.nickname() << " was never away";
  }
  EXPECT_EQ(anna.ask<server_pb::RspLegionJoin>(apply).result(), 433);
}

TEST_F(Legion, TheDepotTradesGoldForContributionAndContributionForSupplies) {
  auto& anna = join("安娜");
  found(anna, "晨曦");
  const auto depot = anna.ask<server_pb::RspGetLegionSupplyList>(server_pb::ReqGetLegionSupplyList{});
  ASSERT_EQ(depot.gold_size(), 3);
  ASSERT_FALSE(depot.list().empty());
  // Read after the founding and just before the donation, so the difference is the donation alone.
  const int gold = goldOf(anna);

  server_pb::ReqLegionDonate donate;
  // The price is one of the three the depot offers, here the second. The gold spent comes back one
  // for one as contribution, while a price of 7 is refused.
  donate.set_price(depot.gold(1).jb());
  const auto donated = anna.ask<server_pb::RspLegionDonate>(donate);
  EXPECT_EQ(donated.result(), 200);
  EXPECT_EQ(donated.jb(), gold - depot.gold(1).jb());
  EXPECT_EQ(donated.contriuse(), depot.gold(1).jb());
  donate.set_price(7);
  EXPECT_EQ(anna.ask<server_pb::RspLegionDonate>(donate).result(), 204);

  server_pb::ReqLegionSupplyExchange buy;
  buy.set_id(depot.list(0).id());
  const auto bought = anna.ask<server_pb::RspLegionSupplyExchange>(buy);
  EXPECT_EQ(bought.result(), 200);
  // Buying takes the supply's price from the contribution, hands out one bonus and lowers the
  // stock left by one.
  EXPECT_EQ(bought.contriuse(), donated.contriuse() - depot.list(0).contri());
  EXPECT_EQ(bought.bonus_size(), 1);
  EXPECT_EQ(bought.list(0).total(), depot.list(0).total() - 1);
  // The donation paid for one supply only.
  EXPECT_EQ(anna.ask<server_pb::RspLegionSupplyExchange>(buy).result(), 443);
}

}  // namespace
}  // namespace cardduel::server::testing
