/*
 * Plays a signed-in player against a test server on a clock that the tests move by hand. Each
 * helper sends one request and waits for its reply, so a test reads as a sequence of draws, list
 * reads and claims. The first test takes a daily task from open to claimable to claimed, then
 * moves the clock over a day and a week boundary. The second checks the noble list of a new
 * account, then calls the standing calculation directly with chosen totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Nobles.h"
#include "server/Quests.h"

namespace cardduel::server::testing {
namespace {

constexpr std::int64_t kMonday = 1'800'230'400;  // a Monday, 00:00 UTC
constexpr int kDailyDraw = 101;
constexpr int kDailyGoldDraws = 102;
constexpr int kWeeklyDraws = 201;

class QuestRequests : public SignedInPlayer {
 protected:
  QuestRequests() {
    // One hour past midnight, so adding whole days to the clock lands inside a day and never on
    // its boundary.
    startServer(kMonday + 3600);
    logIn();
  }
  server_pb::QuestListItem daily(int id) {
    client->send(server_pb::ReqGetDailyQuestList{});
    const auto list = client->expect<server_pb::RspGetDailyQuestList>();
    EXPECT_EQ(list.result(), server_pb::ERROR_SUCCESS);
    for (const auto& item : list.items())
      if (item.id() == id) return item;
    // Fails the test without stopping it; the caller goes on with a default item.
    ADD_FAILURE() << "no daily task " << id;
    return {};
  }
  server_pb::QuestListItem weekly(int id) {
    client->send(server_pb::ReqGetWeeklyQuestList{});
    const auto list = client->expect<server_pb::RspGetWeeklyQuestList>();
    for (const auto& item : list.items())
      if (item.id() == id) return item;
    return {};
  }
  int claimDaily(int id) {
    server_pb::ReqGetDailyQuestBonus request;
    request.set_id(id);
    client->send(request);
    return client->expect<server_pb::RspGetDailyQuestBonus>().result();
  }
  void goldDraw() {
    client->send(server_pb::ReqBlindDraw{});
    // A fatal assertion needs a void function and leaves only this helper, so the calling test
    // carries on.
    ASSERT_EQ(client->expect<server_pb::RspBlindDraw>().result(), server_pb::ERROR_SUCCESS);
  }

};

TEST_F(QuestRequests, DrawsFinishATaskThatIsClaimedOncePerDay) {
  auto task = daily(kDailyDraw);
  EXPECT_EQ(task.progress(), 0);
  EXPECT_EQ(task.stat(), static_cast<int>(QuestState::open));
  EXPECT_EQ(claimDaily(kDailyDraw), server_pb::ERROR_STATEERROR);

  goldDraw();
  task = daily(kDailyDraw);
  EXPECT_EQ(task.progress(), 1);
  EXPECT_EQ(task.stat(), static_cast<int>(QuestState::claimable));
  EXPECT_EQ(daily(kDailyGoldDraws).progress(), 1);
  client->send(server_pb::ReqGetSecretBookInfo{});
  const auto bookBefore = client->expect<server_pb::RspGetSecretBookInfo>();
  EXPECT_EQ(claimDaily(kDailyDraw), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(daily(kDailyDraw).stat(), static_cast<int>(QuestState::claimed));
  // The claimed task's activity points become season-book experience.
  client->send(server_pb::ReqGetSecretBookInfo{});
  EXPECT_EQ(client->expect<server_pb::RspGetSecretBookInfo>().plan(),
            std::min(bookBefore.week(), bookBefore.plan() + task.liveness()));
  // A second claim gets the same error as a claim on an unfinished task, while an unknown id gets
  // a different one.
  EXPECT_EQ(claimDaily(kDailyDraw), server_pb::ERROR_STATEERROR);
  EXPECT_EQ(claimDaily(999), server_pb::ERROR_ERRORPARA);

  // The next day the task starts again; the week keeps counting.
  now += kSecondsPerDay;
  EXPECT_EQ(daily(kDailyDraw).progress(), 0);
  EXPECT_EQ(daily(kDailyDraw).stat(), static_cast<int>(QuestState::open));
  EXPECT_EQ(weekly(kWeeklyDraws).progress(), 1);
  // One day plus six makes Monday 01:00 again, the start of a new week.
  now += 6 * kSecondsPerDay;
  EXPECT_EQ(weekly(kWeeklyDraws).progress(), 0);
}

TEST_F(QuestRequests, TheNobleLevelFollowsTheCreditedMoney) {
  client->send(server_pb::ReqGetNobleList{});
  auto reply = client->expect<server_pb::RspGetNobleList>();
  EXPECT_EQ(reply.vip(), 0);
  EXPECT_EQ(reply.next(), 6);
  EXPECT_EQ(reply.items_size(), 12);

  struct Case {
    double total;
    int vip;
    double toNext;
    double percent;
  };
  // Percent is measured between two thresholds: 75 lies halfway from 50 to 100, giving 50 percent
  // with 25 to go. At the top level nothing remains and the percentage stays at 100.
  for (const Case& c : {Case{0, 0, 6, 0}, Case{3, 0, 3, 50}, Case{6, 1, 44, 0}, Case{75, 2, 25, 50},
                        Case{50000, 12, 0, 100}, Case{99999, 12, 0, 100}}) {
    const auto standing = nobleStanding(c.total);
    EXPECT_EQ(standing.vip, c.vip) << c.total;
    EXPECT_DOUBLE_EQ(standing.toNext, c.toNext) << c.total;
    EXPECT_DOUBLE_EQ(standing.percent, c.percent) << c.total;
  }
}

}  // namespace
}  // namespace cardduel::server::testing
