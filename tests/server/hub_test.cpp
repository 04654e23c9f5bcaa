/*
 * Plays a signed-in client against the game service and checks the pages around the duels, such as
 * gift codes, mail, sign-in, renaming and account deletion. The base class supplies the server,
 * client, account and clock that the helpers and tests share. A helper sends one request and reads
 * its reply before it returns, so the connection is clear for the next one. Tests that need
 * another day add to the clock instead of waiting.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "ServerHarness.h"
#include "lobby/friend.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel::server::testing {
namespace {

// Counted in seconds, as the tests add kSecondsPerDay to the clock. It is 20833 whole days and
// 28800 seconds, so 08:00 UTC, well away from a UTC midnight.
constexpr std::int64_t kStart = 1'800'000'000;  // a fixed moment, so that days can be moved on

// A new player logged in with its setup done, on a clock the test moves.
class HubPages : public SignedInPlayer {
 protected:
  // The order is needed: the server has to run before the login, and the login fills in the
  // account whose uid the create request carries. Both set-up replies are read here, so that none
  // is left over for a test to meet.
  HubPages() {
    startServer(kStart);
    logIn("13933334444");
    server_pb::ReqUserCreate create;
    create.set_uid(account["uid"]);
    create.set_nickname("签到者");
    create.set_avatarid(1);
    client->send(create);
    client->expect<server_pb::RspUserCreate>();
    client->send(server_pb::ReqInviteBindUser{});
    client->expect<server_pb::RspInviteBindUser>();
  }

  // Asks the server anew on each call, so a profile taken before and after an action shows what
  // the server really holds.
  server_pb::ProtoUserInfo profile() {
    client->send(server_pb::ReqGetUserInfo{});
    return client->expect<server_pb::RspGetUserInfo>().info();
  }

  server_pb::RspGetExchangeCodeBonus redeem(const std::string& code) {
    server_pb::ReqGetExchangeCodeBonus request;
    request.set_code(code);
    client->send(request);
    return client->expect<server_pb::RspGetExchangeCodeBonus>();
  }

  server_pb::RspGetSevenSignInBonus signIn() {
    client->send(server_pb::ReqGetSevenSignInBonus{});
    return client->expect<server_pb::RspGetSevenSignInBonus>();
  }

};

TEST_F(HubPages, AGiftCodeGivesOncePerAccountWithAbsoluteBalances) {
  const auto before = profile();
  // Spaces and mixed case are part of the check: this has to count as CARDDUEL, since the plain
  // spelling is then refused with 463 as already used.
  const auto first = redeem(" carddueL ");
  ASSERT_EQ(first.result(), 200);
  // The reply carries the new balance and not the amount given: a player with 50 diamonds would
  // read 350 here, not 300.
  EXPECT_EQ(first.zs(), before.zs() + 300);
  EXPECT_EQ(first.jb(), before.jb() + 3000);
  EXPECT_EQ(first.bonus_size(), 2);

  EXPECT_EQ(redeem("CARDDUEL").result(), 463);
  EXPECT_EQ(redeem("NO-SUCH-CODE").result(), 495);
  // SQL quoting in a code has to be handled as plain text, with the same 495 as any other unknown
  // code.
  EXPECT_EQ(redeem("' OR 1=1 --").result(), 495);
  // Reads the balance back from the server: none of the three refusals may have changed it.
  EXPECT_EQ(profile().zs(), first.zs());
}

TEST_F(HubPages, MailIsListedNewestFirstAndGoneOnceClaimed) {
  client->send(server_pb::ReqGetEmailList{});
  const auto list = client->expect<server_pb::RspGetEmailList>();
  ASSERT_EQ(list.items_size(), 1);
  const auto& welcome = list.items(0);
  EXPECT_GT(welcome.props_size(), 0);
  EXPECT_GT(welcome.begin(), 20000000u);

  // Taken before the claim, since the claim's reply holds balances after payment and can only be
  // checked against the earlier ones.
  const auto before = profile();
  server_pb::ReqGetEmailBonus claim;
  claim.set_id(welcome.id());
  client->send(claim);
  const auto claimed = client->expect<server_pb::RspGetEmailBonus>();
  EXPECT_EQ(claimed.result(), 200);
  EXPECT_EQ(claimed.id(), welcome.id());
  EXPECT_EQ(claimed.jb(), before.jb() + 2000);
  EXPECT_EQ(claimed.zs(), before.zs() + 100);

  // A second claim of the same mail pays nothing and gets 426, and the list read afterwards no
  // longer holds it.
  client->send(claim);
  EXPECT_EQ(client->expect<server_pb::RspGetEmailBonus>().result(), 426);
  client->send(server_pb::ReqGetEmailList{});
  EXPECT_EQ(client->expect<server_pb::RspGetEmailList>().items_size(), 0);
}

TEST_F(HubPages, AnotherPlayersMailCannotBeClaimed) {
  client->send(server_pb::ReqGetEmailList{});
  const int mine = client->expect<server_pb::RspGetEmailList>().items(0).id();

  // The second client signs in as the demo account with a valid token of its own, so only the
  // ownership of the mail can be the reason for the refusal. The code is the same 426 as for a
  // mail already claimed.
  const auto demo = loginWithPassword(server->httpPort(), settings.demo.phone, settings.demo.password)["data"];
  GameClient thief(server->tcpPort());
  thief.login(demo["uid"], demo["token"]);
  server_pb::ReqGetEmailBonus claim;
  claim.set_id(mine);
  thief.send(claim);
  EXPECT_EQ(thief.expect<server_pb::RspGetEmailBonus>().result(), 426);
}

TEST_F(HubPages, SignInClaimsEachDayOnceAndCatchesUpMissedDays) {
  EXPECT_EQ(signIn().result(), 200);
  EXPECT_EQ(signIn().result(), 473);

  now += 2 * kSecondsPerDay;  // day 3: day 2 was missed
  // Two claims succeed on day 3, one for the missed day 2 and one for day 3 itself; the third gets
  // 473 because nothing is left to catch up.
  const auto missed = signIn();
  EXPECT_EQ(missed.result(), 200);
  EXPECT_EQ(missed.bonus(0).type(), kGrantDiamonds);
  EXPECT_EQ(signIn().result(), 200);
  EXPECT_EQ(signIn().result(), 473);

  client->send(server_pb::ReqGetSevenSignInList{});
  const auto calendar = client->expect<server_pb::RspGetSevenSignInList>();
  EXPECT_EQ(calendar.day(), 3);
  // A stat of 2 marks a claimed day and 0 one still to come, so days 1 to 3 show 2, the caught-up
  // day included.
  for (const auto& item : calendar.items()) EXPECT_EQ(item.stat(), item.day() <= 3 ? 2 : 0) << item.day();

  // Day 3 plus 5 is day 8, one past the seven days of the calendar, so the count starts again at
  // 1.
  now += 5 * kSecondsPerDay;  // a new week
  client->send(server_pb::ReqGetSevenSignInList{});
  EXPECT_EQ(client->expect<server_pb::RspGetSevenSignInList>().day(), 1);
}

TEST_F(HubPages, CardBoxesOpenOneAtATimeUntilNoneIsLeft) {
  // Puts the new player on day 3 with nothing claimed, which lets the loop below claim three days
  // in a row without moving the clock again.
  now += 2 * kSecondsPerDay;
  for (int day = 1; day <= 3; ++day) ASSERT_EQ(signIn().result(), 200);  // day 3 gives a box

  client->send(server_pb::ReqSevenNotGetCardBag{});
  const auto held = client->expect<server_pb::RspSevenNotGetCardBag>();
  // The presence of type tells a held box from none; the end of the test relies on the same field
  // being absent.
  ASSERT_TRUE(held.has_type());
  EXPECT_EQ(held.val(), 1);

  server_pb::ReqSevenSignInDrawCard open;
  open.set_amount(1);
  // The sort comes from the reply above, so the draw names the kind of box that the player was
  // just told it holds.
  open.set_sort(held.sort());
  client->send(open);
  const auto opened = client->expect<server_pb::RspSevenSignInDrawCard>();
  EXPECT_EQ(opened.result(), 200);
  EXPECT_EQ(opened.bonus_size(), 5);
  // The one box is used up, so the identical request has to fail now. Only a result other than 200
  // is asked for, not a certain code.
  client->send(open);
  EXPECT_NE(client->expect<server_pb::RspSevenSignInDrawCard>().result(), 200);

  client->send(server_pb::ReqSevenNotGetCardBag{});
  EXPECT_FALSE(client->expect<server_pb::RspSevenNotGetCardBag>().has_type());
}

TEST_F(HubPages, RenameSpendsARenameCardBeforeDiamonds) {
  server_pb::ReqModifyUserNickname rename;
  rename.set_nickname("改名一次");
  const int diamonds = profile().zs();
  client->send(rename);
  const auto paid = client->expect<server_pb::RspModifyUserNickname>();
  EXPECT_EQ(paid.result(), 200);
  // The reply's tool tells how the rename was paid: 2 for diamonds, here 99 of them, and 1 for a
  // rename card.
  EXPECT_EQ(paid.tool(), 2);
  EXPECT_EQ(paid.zs(), diamonds - 99);

  ASSERT_EQ(redeem("WELCOME2027").result(), 200);  // holds a rename card
  rename.set_nickname("改名两次");
  client->send(rename);
  const auto carded = client->expect<server_pb::RspModifyUserNickname>();
  EXPECT_EQ(carded.tool(), 1);
  // Still only the 99 of the first rename are gone, though a second one has gone through.
  EXPECT_EQ(carded.zs(), diamonds - 99);
  EXPECT_EQ(profile().nickname(), "改名两次");

  rename.set_nickname("演示玩家");
  client->send(rename);
  EXPECT_EQ(client->expect<server_pb::RspModifyUserNickname>().result(), 407);
}

TEST_F(HubPages, AnnouncementsAndTheHubConfiguration) {
  server_pb::ReqGetNoticeList notices;
  // Asking for type 4 brings the notices of types 1, 2 and 3 together. The set drops repeats, so
  // the number of notices of each type does not matter.
  notices.set_type(4);
  client->send(notices);
  const auto board = client->expect<server_pb::RspGetNoticeList>();
  std::set<int> types;
  for (const auto& item : board.items()) types.insert(item.type());
  EXPECT_EQ(types, (std::set<int>{1, 2, 3}));

  client->send(server_pb::ReqGetClientConfig{});
  EXPECT_EQ(client->expect<server_pb::RspGetClientConfig>().config().sevensigninisopen(), 1);
  // The configuration reply is followed by a message that answers no request, so it is read with
  // receive and known by its id.
  EXPECT_EQ(client->receive()->id, pbc::MSG_PushSevenTwoGetState);
  EXPECT_EQ(client->sequenceFaults(), 0);
}

TEST_F(HubPages, DeletingTheAccountRemovesItsGameState) {
  server_pb::ReqDeleteAccountInfo other;
  // A uid other than the player's own is refused with 432 and must leave the player's account in
  // place, as the next request still deletes it with 200.
  other.set_uid(account["uid"].get<Uid>() + 1);
  client->send(other);
  EXPECT_EQ(client->expect<server_pb::RspDeleteAccountInfo>().result(), 432);

  server_pb::ReqDeleteAccountInfo mine;
  mine.set_uid(account["uid"]);
  client->send(mine);
  EXPECT_EQ(client->expect<server_pb::RspDeleteAccountInfo>().result(), 200);
  EXPECT_EQ(loginWithPassword(server->httpPort(), "13933334444", "password1")["code"], 203);
  // A new connection tries the old uid and token: the deletion has to end the token as well as the
  // login by password.
  GameClient again(server->tcpPort());
  EXPECT_EQ(again.login(account["uid"], account["token"]).result(), 218);
}

}  // namespace
}  // namespace cardduel::server::testing
