/*
 * Drives KQUSocket from end to end against a loopback peer supplied by the SessionTest fixture.
 * Outgoing tests send messages, collect the frames with sent() and look at numbering, header and
 * body. Incoming tests write server frames to the peer, turn frames and compare what reached the
 * handler, the models, the message boxes and the entered scenes. The number given to each server
 * frame matters, because counted messages have to follow on from the last one. A few tests go
 * below that path and call dispatchReply directly or swap the handler or the models.
 */
#include <random>

#include "NetFixture.h"
#include "app/domain/User.h"
#include "app/pbc/MessageHeader.h"
#include "app/utils/socket/ReplyDispatch.h"
#include "duel/duel.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/topup_draw.pb.h"

using namespace cardduel;
using namespace nettest;
using namespace pbc;

namespace {

using Session = SessionTest;

server_pb::RspGetUserInfo userInfoReply(int result) {
  server_pb::RspGetUserInfo r;
  r.set_result(result);
  r.mutable_info()->set_nickname("n");
  return r;
}

TEST_F(Session, RequestsGoOutNumberedAndFramedByteForByte) {
  connect();
  server_pb::ReqSetProcess process;
  process.set_lflag(1);
  KQUSocket::send(process);
  // These four take the numbers 1 to 4. The process message before them is not counted and goes
  // out with 0.
  for (int i = 0; i < 4; ++i) KQUSocket::send(server_pb::ReqGetUserDeckList{});
  KQUSocket::send(server_pb::ReqHeartBeat{});
  const std::vector<SentFrame> before = sent();
  ASSERT_EQ(before.size(), 6u);
  EXPECT_EQ(before[0].header.seq, 0);
  EXPECT_EQ(before[5].header.seq, 4);  // the heartbeat carries the last counted number
  KQUSocket::send(server_pb::ReqGetUserDeckList{});
  frame();
  // Request 10011, empty body, number 5, account 300: the 36 bytes of the wire's own example.
  const std::string expected(
      "\x00\x24" "\x00\x06\x08\x01\x10\x02\x18\x03"
      "\x00\x10\x08\x9B\x4E\x10\x00\x18\x05\x20\x00\x28\x04\x30\xAC\x02\x38\x00"
      "\x00\x00" "\x0D\x0A\x0A\x0D\x0D\x0A",
      36);
  // The size is passed with the literal because it starts with a zero byte, which would otherwise
  // end the string at once. Only one frame is expected here, as sent() has already taken the first
  // six.
  EXPECT_EQ(peer.received(), expected);
}

TEST_F(Session, SetProcessAndHeartbeatCarryTheCurrentNumberAndLoginTheStoredAccount) {
  connect();
  // The account handed over with this message is stored and used from this very frame on: 77 is
  // the source of all three.
  KQUSocket::send(server_pb::ReqSetProcess{}, NewAccount{77, "fresh"});
  KQUSocket::send(server_pb::ReqHeartBeat{});
  server_pb::ReqUserLogin login;
  // Both values set here must be gone on the wire: uid 1 is replaced by the stored 77, and
  // rivaluid is left out.
  login.set_uid(1);
  login.set_rivaluid(9);
  KQUSocket::send(login);
  const auto frames = sent();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].header.seq, 0);
  EXPECT_EQ(frames[1].header.seq, 0);
  EXPECT_EQ(frames[2].header.seq, 1);
  for (const auto& f : frames) EXPECT_EQ(f.header.srcId, 77u);
  server_pb::ReqUserLogin wire;
  ASSERT_TRUE(wire.ParseFromString(frames[2].body));
  EXPECT_EQ(wire.uid(), 77u);
  EXPECT_EQ(wire.token(), "fresh");
  EXPECT_FALSE(wire.has_rivaluid());
}

TEST_F(Session, CardRecordsCarryOnlyWhatTheServerReads) {
  connect();
  server_pb::ReqDeckSaveVerify save;
  auto* card = save.add_cards();
  card->set_id(3), card->set_cnt(2), card->set_bind(1), card->set_money(9);
  server_pb::ReqSellUserCard sell;
  *sell.add_cards() = *card;
  KQUSocket::send(save);
  KQUSocket::send(sell);
  const auto frames = sent();
  ASSERT_EQ(frames.size(), 2u);
  server_pb::ReqDeckSaveVerify savedWire;
  server_pb::ReqSellUserCard soldWire;
  ASSERT_TRUE(savedWire.ParseFromString(frames[0].body));
  ASSERT_TRUE(soldWire.ParseFromString(frames[1].body));
  EXPECT_FALSE(savedWire.cards(0).has_bind());
  EXPECT_TRUE(soldWire.cards(0).has_bind());
  EXPECT_FALSE(soldWire.cards(0).has_money());
  EXPECT_EQ(soldWire.cards(0).cnt(), 2);
}

TEST_F(Session, AFrameAboveTheLimitIsRefusedAndNothingIsWritten) {
  connect();
  server_pb::ReqSendChatInfo chat;
  // The text alone is 70000 bytes. The send throws, and the next request arrives as the only
  // frame, so no part of the refused one was queued.
  chat.set_msg(std::string(70000, 'x'));
  EXPECT_THROW(KQUSocket::send(chat), std::length_error);
  KQUSocket::send(server_pb::ReqGetUserDeckList{});
  const auto frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].header.id, MSG_ReqGetUserDeckList);
}

TEST_F(Session, RuntimeSendOfARequestWithoutBuilderFailsAfterCounting) {
  connect();
  server_pb::ReqUserLogout logout;
  EXPECT_THROW(KQUSocket::sendMessage(MSG_ReqUserLogout, logout), std::logic_error);
  // The number is taken before the missing builder is noticed, so 1 is used up although nothing
  // went out.
  EXPECT_EQ(KQUSocket::seqSend(), 1);
  EXPECT_TRUE(sent().empty());
}

TEST_F(Session, CountedMessagesMustFollowOnAndExemptOnesPassWithAnyNumber) {
  connect();
  server_pb::PushChatInfo chat;
  chat.set_msg("hi");
  // One write holds three frames, so the receiver has to split them. The chat message with number
  // 99 passes without moving the count, and 2 still follows 1.
  peer.write(serverFrame(userInfoReply(200), 1) + serverFrame(chat, 99) + serverFrame(userInfoReply(200), 2));
  until([this] { return replies.size() == 3; });
  EXPECT_EQ(KQUSocket::seqLastRecv(), 2);
  EXPECT_EQ(replies[1].cmdid, MSG_PushChatInfo);

  // After 2 the next counted number has to be 3. The 4 ends the connection, and its message never
  // reaches the handler.
  peer.write(serverFrame(userInfoReply(200), 4));
  until([this] { return !KQUSocket::isConnected(); });
  EXPECT_EQ(boxes(), std::vector<std::string>{"网络断开(1)！"});
  EXPECT_EQ(replies.size(), 3u);
  EXPECT_EQ(closes, 1);
  pressOk();
  frame();
  EXPECT_EQ(entered, std::vector<std::string>{"LoginScene"});
}

TEST_F(Session, PresenceOfFieldsReachesTheHandler) {
  connect();
  // An empty message: the handler must be able to tell a missing result from a result of 0, and
  // the heartbeat starts all the same.
  server_pb::RspUserLogin noBody;
  peer.write(serverFrame(MSG_RspUserLogin, 1, noBody));
  until([this] { return replies.size() == 1; });
  const auto* login = pbc::messageAs<server_pb::RspUserLogin>(*replies[0].pb);
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->has_result());
  EXPECT_TRUE(KQUSocket::heartbeatRunning());
}

TEST_F(Session, HeartbeatEveryFiveSecondsAndSilenceAboveSeventyEndsTheConnection) {
  login();
  peer.received().clear();
  // Just past the first tick, so exactly one heartbeat is due.
  step(5.05);
  auto beats = sent();
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_EQ(beats[0].header.id, MSG_ReqHeartBeat);
  server_pb::ReqHeartBeat beat;
  ASSERT_TRUE(beat.ParseFromString(beats[0].body));
  EXPECT_EQ(beat.uid(), 300u);

  // The last message came at the start; ticks at 5, 10, ... 70 keep it, 75 drops it.
  step(64.9);
  EXPECT_TRUE(KQUSocket::isConnected());
  EXPECT_TRUE(boxes().empty());
  step(5.1);
  EXPECT_FALSE(KQUSocket::isConnected());
  EXPECT_FALSE(KQUSocket::heartbeatRunning());
  EXPECT_EQ(boxes(), std::vector<std::string>{"网络断开(3)！"});
}

TEST_F(Session, HeartbeatRepliesAreSignsOfLife) {
  login();
  server_pb::RspHeartBeat pong;
  pong.set_result(200);
  // Twenty rounds of 5 s make 100 s, well past the silence limit, so only the replies keep the
  // connection up. Their number 12345 would break the count if it were checked.
  for (int i = 0; i < 20; ++i) {
    step(5);
    peer.write(serverFrame(pong, 12345));
  }
  step(1);
  EXPECT_TRUE(KQUSocket::isConnected());
  ASSERT_FALSE(replies.empty());
  EXPECT_EQ(replies.back().cmdid, MSG_RspHeartBeat);
  // A heartbeat reply keeps its own id but is handed over as a RspSetProcess message.
  EXPECT_TRUE(pbc::messageAs<server_pb::RspSetProcess>(*replies.back().pb));
}

TEST_F(Session, RepeatedLogonEndsSilentlyAndShowsTheHighBox) {
  login();
  const int seqBefore = KQUSocket::seqLastRecv();
  peer.write(serverFrame(server_pb::PushRepeatLogon{}, 555));
  until([this] { return !KQUSocket::isConnected(); });
  // Ending the session sets the received count back to 0; the check below makes sure it was not 0
  // before.
  EXPECT_EQ(KQUSocket::seqLastRecv(), 0);
  EXPECT_NE(seqBefore, 0);
  EXPECT_TRUE(models->repeatedLogin);
  EXPECT_EQ(boxes(), std::vector<std::string>{"您的账号已在其他设备上登录！"});
  // Registered only to see it go: pressing OK clears the push listeners before the login scene is
  // entered.
  PushCenter::get().addListener(Event<void>("someone"), [] {}, this);
  pressOk();
  frame();
  EXPECT_EQ(PushCenter::get().listenerCount(std::string("someone")), 0u);
  EXPECT_EQ(entered, std::vector<std::string>{"LoginScene"});
}

TEST_F(Session, PlayTimePushKeepsTheConnectionAndSilencesItsClose) {
  login();
  server_pb::PushAdultPlayerTimeout push;
  push.set_info("时间到了");
  peer.write(serverFrame(push, 0));
  until([this] { return !boxes().empty(); });
  EXPECT_TRUE(KQUSocket::isConnected());
  // The push has already told the player, so the close that follows adds no second box.
  peer.close();
  until([this] { return !KQUSocket::isConnected(); });
  EXPECT_EQ(boxes(), std::vector<std::string>{"时间到了"});
}

TEST_F(Session, DisconnectInsideTheHandlerDropsTheFramesBehind) {
  SessionHandler h;
  h.onContent = [this](const Reply& r) {
    replies.push_back(r);
    KQUSocket::disconnect();
  };
  // This table takes the place of the fixture's, so closes and connects have to be counted here as
  // well.
  h.onClose = [this] { ++closes; };
  h.onConnected = [this] { ++connects; };
  KQUSocket::setHandler(h);
  connect();
  peer.write(serverFrame(userInfoReply(200), 1) + serverFrame(userInfoReply(200), 2));
  until([this] { return !replies.empty(); });
  // Time for the second frame, which came in the same write, to turn up if it were still
  // delivered.
  step(0.2);
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(KQUSocket::isConnected());
  EXPECT_EQ(newErrors(), 0);
}

TEST_F(Session, UnknownIdsAreCountedReportedAndDropped) {
  connect();
  server_pb::RspUserLogout logout;
  logout.set_result(200);
  // Neither of the first two frames reaches the handler, yet both move the count, otherwise number
  // 3 would not follow on. Together they add one reported error.
  peer.write(serverFrame(MSG_RspUserLogout, 1, logout) + serverFrame(pbc::MessageId{442}, 2, logout) +
             serverFrame(userInfoReply(200), 3));
  until([this] { return replies.size() == 1; });
  EXPECT_EQ(newErrors(), 1);
  EXPECT_EQ(KQUSocket::seqLastRecv(), 3);
  EXPECT_TRUE(KQUSocket::isConnected());
}

TEST_F(Session, RestoreEntersTheDuelWithTheReplyInsteadOfTheHandler) {
  connect();
  dlxduel_pb::RspSTOCRestorePB restore;
  peer.write(serverFrame(restore, 1));
  until([this] { return !entered.empty(); });
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(entered, std::vector<std::string>{"BattleScene"});
  // The pointer form of any_cast gives null for another type, so a wrong argument fails the check
  // below instead of throwing.
  const auto* args = std::any_cast<BattleRestoreArgs>(&lastArgs);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->backScene, "MainScene");
  EXPECT_EQ(args->restore.cmdid, pbc::duel::RspSTOCRestorePB);
  EXPECT_EQ(KQUSocket::seqLastRecv(), 1);
}

TEST_F(Session, PeerCloseAfterAFrameDeliversTheFrameFirst) {
  connect();
  peer.write(serverFrame(userInfoReply(200), 1));
  peer.close();
  // The close must not overtake the frame written before it, although both may be waiting when the
  // client next reads.
  until([this] { return closes == 1; });
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_EQ(boxes(), std::vector<std::string>{"网络断开(3)！"});
}

TEST_F(Session, AConnectNobodyAnswersEndsInOneCloseAfterThreeSeconds) {
  KQUSocket::setEndpoint("127.0.0.1", 1);
  KQUSocket::connect();
  // The steps end at 2.8 s and 3.2 s, on either side of the three second limit. Until then the
  // failed attempt is not reported.
  step(2.8);
  EXPECT_EQ(closes, 0);
  step(0.4);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(boxes(), std::vector<std::string>{"网络断开(3)！"});
}

TEST_F(Session, ReconnectEndsTheOldConnectionWithoutABox) {
  connect();
  // Forgetting the first connection makes accepted() below speak of the new one.
  peer.forget();
  KQUSocket::connect();
  until([this] { return peer.accepted() && KQUSocket::isConnected(); });
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Session, GarbageAndTruncatedStreamsNeverCrashOrHang) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    peer.forget();
    connect();
    std::string junk(4096 + round * 5000, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    // Odd rounds begin with the first 20 bytes of a valid frame, so the garbage arrives in the
    // middle of one.
    if (round % 2) junk = serverFrame(userInfoReply(200), 1).substr(0, 20) + junk;
    peer.write(junk);
    step(0.2);
    peer.close();
    // One close a round, whether the garbage or the peer ended the connection.
    until([this, round] { return closes == round + 1; });
  }
  EXPECT_FALSE(KQUSocket::isConnected());
}

TEST_F(Session, RefusedLegionQuitChangesNothing) {
  connect();
  std::vector<std::string> names;
  PushCenter::get().addListener(Event<std::string>("EVENT_CHANGE_TEAMNAME"),
                                [&names](const std::string& n) { names.push_back(n); }, this);
  server_pb::RspLegionQuit refused;
  // Any result but success must leave the legion alone; 407 stands for the refusals here, and the
  // 200 further down clears id and name and publishes the empty name.
  refused.set_result(407);
  peer.write(serverFrame(refused, 1));
  until([this] { return replies.size() == 1; });
  EXPECT_EQ(models->legionId, 5);
  EXPECT_TRUE(names.empty());

  server_pb::RspLegionQuit done;
  done.set_result(200);
  peer.write(serverFrame(done, 2));
  until([this] { return replies.size() == 2; });
  EXPECT_EQ(models->legionId, 0);
  EXPECT_EQ(models->legionName, "");
  EXPECT_EQ(names, std::vector<std::string>{""});
}

TEST_F(Session, ModelUpdatesFollowTheirConditions) {
  connect();
  struct Case {
    std::string frame;
    std::vector<std::string> calls;
  };
  server_pb::RspGetUserDeckList decks;
  decks.set_result(200);
  decks.add_decks(), decks.add_decks(), decks.add_decks();
  server_pb::RspGetShineCardList shineRefused;
  shineRefused.set_result(400);
  server_pb::RspDecomposeUserCard decompose;
  decompose.set_result(200);
  int seq = 0;
  // Elements of a braced list are evaluated from left to right, so the frames are numbered 1 to 7
  // in the order they are written. A new case can go anywhere without renumbering.
  const std::vector<Case> cases = {
      {serverFrame(userInfoReply(200), ++seq), {"setUserData"}},
      {serverFrame(userInfoReply(401), ++seq), {}},
      {serverFrame(decks, ++seq), {"deck1", "deck2", "deck3"}},
      {serverFrame(shineRefused, ++seq), {}},
      {serverFrame(MSG_RspGetShineCardList, ++seq, server_pb::RspGetShineCardList{}), {}},
      {serverFrame(MSG_PushEffectCard, ++seq, server_pb::PushEffectCard{}), {}},
      {serverFrame(decompose, ++seq), {"cardratio", "power", "sdust", "gdust"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    models->calls.clear();
    peer.write(cases[i].frame);
    // Replies that change no model still reach the handler, so waiting for one more reply works
    // for the empty cases too.
    until([this, i] { return replies.size() == i + 1; });
    EXPECT_EQ(models->calls, cases[i].calls) << "case " << i;
  }
  // A body the effects need and did not get: dropped, reported, still counted.
  const std::string bodiless = serverFrame(MSG_RspGetUserKaku, ++seq, server_pb::RspGetUserKaku{});
  peer.write(bodiless + serverFrame(userInfoReply(200), ++seq));
  // Only the second frame adds a reply. It carries number 9, which is accepted because the dropped
  // frame still counted as 8.
  until([this, n = cases.size()] { return replies.size() == n + 1; });
  EXPECT_EQ(newErrors(), 1);
}

TEST_F(Session, TopupPublishesBalancesThenAsksAgainAndTells) {
  connect();
  std::vector<std::string> order;
  PushCenter::get().addListener(Event<int>("EVENT_CHANGE_DIAMOND"),
                                [&order](int v) { order.push_back("zs" + std::to_string(v)); }, this);
  PushCenter::get().addListener(Event<int>("EVENT_CHANGE_GOLD"),
                                [&order](int v) { order.push_back("jb" + std::to_string(v)); }, this);
  server_pb::PushTopup topup;
  topup.set_kz(120), topup.set_lb(30), topup.set_type(1);
  peer.write(serverFrame(topup, 1));
  until([this] { return replies.size() == 1; });
  // The order matters: the diamond balance is published before the gold one.
  EXPECT_EQ(order, (std::vector<std::string>{"zs120", "jb30"}));
  EXPECT_EQ(boxes(), std::vector<std::string>{"充值成功!"});
  const auto frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].header.id, MSG_ReqGetTopupList);

  // Type 4 brings the reply to the handler but no box and no new request. The box count stays at 1
  // from before, while sent() has been emptied and finds nothing new.
  topup.set_type(4);
  peer.write(serverFrame(topup, 2));
  until([this] { return replies.size() == 2; });
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(sent().empty());
}

// Every id the client might be sent, with bodies of random bytes: each either parses or is
// refused with an error, and nothing else happens.
TEST_F(Session, RandomBodiesForEveryIdAreParsedOrRefused) {
  std::mt19937 random(11);
  std::vector<pbc::MessageId> ids;
  for (pbc::MessageId id = 0; id < 500; ++id) ids.push_back(id);
  // Goes five ids past the last lobby id to include some just outside the range.
  for (pbc::MessageId id = kFirstLobbyId; id <= kLastLobbyId + 5; ++id) ids.push_back(id);
  for (pbc::MessageId id : ids)
    for (int round = 0; round < 8; ++round) {
      std::string body(random() % 64, '\0');
      for (char& c : body) c = static_cast<char>(random());
      // Only a runtime_error counts as a refusal; an exception of another kind would fail the
      // test. Bodies are 0 to 63 bytes long.
      try {
        dispatchReply(id, body, models.get());
      } catch (const std::runtime_error&) {
      }
    }
  EXPECT_FALSE(KQUSocket::isConnected());
}

TEST_F(Session, AHandlerWhoseOwnerIsGoneHearsNothingWhileTheModelsStillLearn) {
  auto owner = std::make_shared<int>(0);
  SessionHandler h;
  h.onContent = [this](const Reply& r) { replies.push_back(r); };
  h.onConnected = [this] { ++connects; };
  KQUSocket::setHandler(h, owner);
  connect();
  // The handler is tied to this owner without keeping it alive, so dropping the last reference
  // here silences it.
  owner.reset();
  peer.write(serverFrame(userInfoReply(200), 1));
  // No reply will come to wait for, so the arrival is read from the time of the last sign of life.
  until([this] { return KQUSocket::lastHeartbeat().has_value(); });
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(models->calls, std::vector<std::string>{"setUserData"});
}

TEST_F(Session, TheProcessModelsTakeTheBalancesAndTheLegion) {
  KQUSocket::setModels(linkPlayerModels());
  User& u = user();
  // Starting values that the refused quit must leave as they are.
  u.legionId = 9, u.legionName = "Nine", u.legionPost = 2;
  connect();
  server_pb::RspBuyNewDeck bought;
  bought.set_result(200), bought.set_id(3), bought.set_zs(880);
  server_pb::RspLegionQuit refused;
  refused.set_result(407);
  peer.write(serverFrame(bought, 1) + serverFrame(refused, 2));
  until([this] { return replies.size() == 2; });
  EXPECT_EQ(u.zs, 880);
  // The id of the bought deck becomes both the deck count and the selected deck.
  EXPECT_EQ(u.deckcnt, 3);
  EXPECT_EQ(u.deckindex, 3);
  EXPECT_EQ(u.legionId, 9);
  EXPECT_EQ(u.legionName, "Nine");
}

}  // namespace
