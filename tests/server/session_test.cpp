/*
 * Starts a server in the test process and talks to it as a game client does. A login over HTTP
 * yields a uid and a token, a GameClient presents both on the TCP port, and typed requests then
 * wait for their typed replies. The tests cover which tokens and connections the server accepts,
 * what a player finds after the login, and which faults cost a sender the connection. GoogleTest
 * builds a new fixture for each test, so accounts, names and tokens do not carry over from one to
 * the next.
 */
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "lobby/friend.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel::server::testing {
namespace {

// The order of the members matters: the settings are made from the folder and the inbox, and the
// server starts from the settings as soon as it is constructed.
class GameSession : public ::testing::Test {
 protected:
  ScratchFolder folder;
  CodeInbox inbox;
  ServerSettings settings = testSettings(folder.path(), inbox);
  InProcessServer server{settings};

  // Logs in over HTTP and returns the data part of the answer, which holds uid and token. Each
  // call is a login of its own and so counts towards the tokens an account may keep.
  nlohmann::json demoLogin() {
    return loginWithPassword(server.httpPort(), settings.demo.phone, settings.demo.password)["data"];
  }
};

TEST_F(GameSession, TheLoginChecksTheToken) {
  const auto demo = demoLogin();
  GameClient forged(server.tcpPort());
  EXPECT_EQ(forged.login(demo["uid"], "not-the-token").result(), 218);
  // A refused login gives no player rights: the next request drops the sender.
  forged.send(server_pb::ReqGetUserInfo{});
  EXPECT_TRUE(forged.closedByServer());

  GameClient other(server.tcpPort());
  // The token is genuine but is presented with the next uid. It is refused like a forged one,
  // because a token counts just for its own account.
  EXPECT_EQ(other.login(demo["uid"].get<Uid>() + 1, demo["token"]).result(), 218);

  GameClient real(server.tcpPort());
  const auto reply = real.login(demo["uid"], demo["token"]);
  EXPECT_EQ(reply.result(), 200);
  // Zero means that the profile is already filled in. A newly registered account gets 1 until it
  // has chosen a name.
  EXPECT_EQ(reply.fillinfo(), 0);
  EXPECT_EQ(reply.battlestatus(), 1);
}

TEST_F(GameSession, OnlyTheNewestTokensOfAnAccountStayValid) {
  const auto oldest = demoLogin();
  // Eight more logins make the first token the ninth newest, which is enough to push it out.
  for (int login = 0; login < 8; ++login) demoLogin();
  GameClient client(server.tcpPort());
  EXPECT_EQ(client.login(oldest["uid"], oldest["token"]).result(), 218);
}

// The requests go out one at a time, each reply being awaited before the next is sent. The numbers
// of the replies are judged at the end, so a reply left unread or a push in between would disturb
// the order.
TEST_F(GameSession, TheTwelvePreloadsAnswerInOrderWithTheExpectedNumbers) {
  const auto demo = demoLogin();
  GameClient client(server.tcpPort());
  ASSERT_EQ(client.login(demo["uid"], demo["token"]).result(), 200);

  client.send(server_pb::ReqNoviceGuide{});
  EXPECT_EQ(client.expect<server_pb::RspNoviceGuide>().guide_size(), 2);
  client.send(server_pb::ReqGetUserInfo{});
  const auto info = client.expect<server_pb::RspGetUserInfo>().info();
  EXPECT_EQ(info.uid(), demo["uid"].get<Uid>());
  EXPECT_EQ(info.nickname(), "演示玩家");
  EXPECT_GE(info.zs(), 10000);
  client.send(server_pb::ReqGetUserKaku{});
  EXPECT_GT(client.expect<server_pb::RspGetUserKaku>().cards_size(), 40);
  client.send(server_pb::ReqGetMyEffectCard{});
  client.expect<server_pb::PushEffectCard>();
  client.send(server_pb::ReqGetShineCardList{});
  client.expect<server_pb::RspGetShineCardList>();
  client.send(server_pb::ReqGetRestrictedCardsRule{});
  client.expect<server_pb::RspGetRestrictedCardsRule>();
  client.send(server_pb::ReqGetMyNewCardList{});
  client.expect<server_pb::RspGetMyNewCardList>();
  client.send(server_pb::ReqSevenNotGetCardBag{});
  client.expect<server_pb::RspSevenNotGetCardBag>();
  client.send(server_pb::ReqGetSevenSignInList{});
  EXPECT_EQ(client.expect<server_pb::RspGetSevenSignInList>().items_size(), 7);
  client.send(server_pb::ReqGetUserDeckList{});
  const auto decks = client.expect<server_pb::RspGetUserDeckList>();
  ASSERT_EQ(decks.decks_size(), 1);
  int mainCards = 0;
  // A deck lists each card with a count, so the copies are added up. Thirteen entries of three and
  // one single card, for example, would be 14 entries but 40 cards.
  for (const auto& card : decks.decks(0).cards()) mainCards += card.cnt();
  EXPECT_EQ(mainCards, 40);
  client.send(server_pb::ReqGetDeckHousePrice{});
  EXPECT_GT(client.expect<server_pb::RspGetDeckHousePrice>().house_size(), 0);
  client.send(server_pb::ReqGetFriendApplyList{});
  client.expect<server_pb::RspGetFriendApplyList>();

  // Heartbeats between them carry no number of the counted stream.
  client.send(server_pb::ReqHeartBeat{});
  client.expect<server_pb::RspHeartBeat>();
  EXPECT_EQ(client.sequenceFaults(), 0);
}

TEST_F(GameSession, ANewAccountChoosesANameThenAnInviter) {
  const auto made = registerAccount(server.httpPort(), inbox, "13922223333", "password1");
  GameClient client(server.tcpPort());
  EXPECT_EQ(client.login(made["uid"], made["token"]).fillinfo(), 1);

  server_pb::ReqUserCreate create;
  create.set_uid(made["uid"]);
  create.set_avatarid(3);
  create.set_nickname("演示玩家");  // the demo account's name
  client.send(create);
  EXPECT_EQ(client.expect<server_pb::RspUserCreate>().result(), 407);
  // Nine characters, one of them enough to break the length rule. The request object is reused, so
  // uid and avatar stay set between the attempts.
  create.set_nickname("九个字的名字太长了");
  client.send(create);
  EXPECT_EQ(client.expect<server_pb::RspUserCreate>().result(), 204);
  create.set_nickname("新玩家");
  client.send(create);
  EXPECT_EQ(client.expect<server_pb::RspUserCreate>().result(), 200);

  server_pb::ReqInviteBindUser invite;
  // Players cannot name themselves as their inviter, while the zero sent next is accepted.
  invite.set_rivaluid(made["uid"]);
  client.send(invite);
  EXPECT_EQ(client.expect<server_pb::RspInviteBindUser>().result(), 428);
  invite.set_rivaluid(0);
  client.send(invite);
  EXPECT_EQ(client.expect<server_pb::RspInviteBindUser>().result(), 200);

  // A new connection with the same token shows that the chosen name was stored and not just kept
  // for the first session.
  GameClient again(server.tcpPort());
  EXPECT_EQ(again.login(made["uid"], made["token"]).fillinfo(), 0);
}

// The copies in the starter deck are owned and so out of the collection, which holds no more.
TEST_F(GameSession, ANewAccountStartsWithALegalStarterDeckItOwns) {
  const auto made = registerAccount(server.httpPort(), inbox, "13922224444", "password1");
  GameClient client(server.tcpPort());
  ASSERT_EQ(client.login(made["uid"], made["token"]).result(), 200);
  client.send(server_pb::ReqGetUserKaku{});
  // Copies in the collection by card id. The lookups below use at(), which throws for a missing
  // id, so a card whose copies all sit in the deck must still be listed with count 0.
  std::map<int, int> owned;
  const auto collection = client.expect<server_pb::RspGetUserKaku>();
  for (const auto& card : collection.cards()) owned[card.id()] = card.cnt();
  client.send(server_pb::ReqGetUserDeckList{});
  const auto decks = client.expect<server_pb::RspGetUserDeckList>();
  ASSERT_EQ(decks.decks_size(), 1);
  const auto& deck = decks.decks(0);
  int main = 0;
  for (const auto& card : deck.cards()) {
    main += card.cnt();
    EXPECT_LE(card.cnt(), 3) << card.id();
    EXPECT_EQ(owned.at(card.id()), 0) << card.id();
  }
  for (const auto& card : deck.fcards()) EXPECT_EQ(owned.at(card.id()), 0) << card.id();
  // The main part fills the deck exactly. The extra cards are left out of the sum because they do
  // not count towards the capacity.
  EXPECT_EQ(main, deck.capacity());
  client.send(server_pb::ReqGetUserInfo{});
  const auto info = client.expect<server_pb::RspGetUserInfo>().info();
  EXPECT_EQ(info.deckcnt(), 1);
  EXPECT_GT(info.zs(), 99);  // enough for a rename
}

TEST_F(GameSession, ASecondLoginEndsTheFirstWithThePush) {
  const auto demo = demoLogin();
  GameClient first(server.tcpPort());
  ASSERT_EQ(first.login(demo["uid"], demo["token"]).result(), 200);
  GameClient second(server.tcpPort());
  ASSERT_EQ(second.login(demo["uid"], demo["token"]).result(), 200);

  // Reads whatever frame comes next, so the push has to arrive before the connection closes and
  // with nothing ahead of it.
  EXPECT_EQ(first.receive()->id, pbc::MSG_PushRepeatLogon);
  EXPECT_TRUE(first.closedByServer());
  second.send(server_pb::ReqGetUserInfo{});
  EXPECT_EQ(second.expect<server_pb::RspGetUserInfo>().result(), 200);
}

TEST_F(GameSession, ABadFrameDropsOnlyItsSender) {
  const auto demo = demoLogin();
  GameClient good(server.tcpPort());
  ASSERT_EQ(good.login(demo["uid"], demo["token"]).result(), 200);

  // The byte strings contain zeros, so they are built with an explicit length; without it they
  // would end at the first zero. In the second case the total of 18 matches its 12 + 6 bytes,
  // which leaves the header as the fault. The third frame is well formed but carries a reply.
  const std::vector<std::pair<const char*, std::string>> faults{
      {"total too small", std::string("\x00\x0c", 2) + std::string(10, 'x')},
      {"header that does not parse", std::string("\x00\x12\x00\x00\x00\x04\xff\xff\xff\xff\x00\x00", 12) +
                                         std::string("\x0d\x0a\x0a\x0d\x0d\x0a", 6)},
      {"reply id from a client", *pbc::encodeMessageFrame(server_pb::RspUserLogin{}, {})},
  };
  for (const auto& [what, bytes] : faults) {
    // A new connection for each fault, as the server closes the one before.
    GameClient bad(server.tcpPort());
    bad.sendRaw(bytes);
    EXPECT_TRUE(bad.closedByServer()) << what;
  }
  good.send(server_pb::ReqHeartBeat{});
  EXPECT_EQ(good.expect<server_pb::RspHeartBeat>().result(), 200);
}

TEST_F(GameSession, RequestsBeforeALoginDropTheSender) {
  GameClient client(server.tcpPort());
  client.send(server_pb::ReqGetEmailList{});
  EXPECT_TRUE(client.closedByServer());
}

}  // namespace
}  // namespace cardduel::server::testing

namespace cardduel::server::testing {
namespace {

TEST(SilentConnections, AreEndedWhileHeartbeatsKeepOneOpen) {
  ScratchFolder folder;
  CodeInbox inbox;
  auto settings = testSettings(folder.path(), inbox);
  settings.idleLimit = std::chrono::milliseconds(300);
  InProcessServer server(settings);

  GameClient silent(server.tcpPort());
  GameClient beating(server.tcpPort());
  // Six beats 100 ms apart take at least 600 ms, twice the idle limit, while the gap between two
  // beats stays well under it.
  for (int beat = 0; beat < 6; ++beat) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    beating.send(server_pb::ReqHeartBeat{});
    ASSERT_TRUE(beating.receive()) << beat;
  }
  EXPECT_TRUE(silent.closedByServer(std::chrono::milliseconds(100)));
  // Up to 150 ms pass between the last beat and the end of this wait. That is less than the 300 ms
  // limit, so the wait cannot itself make the connection idle too long.
  EXPECT_FALSE(beating.closedByServer(std::chrono::milliseconds(50)));
}

}  // namespace
}  // namespace cardduel::server::testing
