/*
 * Takes clients through whole duels: they queue with ReqRelaxMatch, learn their rival from
 * RspMatchInfo, toss for the first move, play until one side surrenders, and read the outcome from
 * PushBattleOver and the battle record. A duel sends many reports in between, so most waits go
 * through waitFor, which reads on until the wanted message comes. Two tests also drop a client in
 * the middle of a duel and resume it on a new connection with ReqRestoreBattle.
 */
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "duel/duel.pb.h"
#include "lobby/enums.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel::server::testing {
namespace {

// The long limit is for messages that have to come, so it is only used up when a test fails. The
// short one is for a wait that is meant to end with nothing.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kQuickly = std::chrono::milliseconds(500);

// A new player logged in on the game service, with its starter deck.
class Matching : public SignedInPlayer {
 protected:
  Matching() {
    startServer();
    logIn("13955556666");
  }

  // Reads until a message of this class arrives; the duel's other reports are passed over.
  template <pbc::WireMessage M>
  std::optional<M> waitFor() {
    return waitFor<M>(*client);
  }

  // Takes the client as an argument so that a second connection can be read too. Messages passed
  // over are gone, so waits on one client have to be written in the order in which the server
  // sends. The result is empty when nothing arrives within the patience or the deadline has
  // passed.
  template <pbc::WireMessage M>
  static std::optional<M> waitFor(GameClient& client, std::chrono::milliseconds patience = kPatience) {
    // Fixed once for the whole wait; without it a steady flow of other reports could keep the loop
    // going for good.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto received = client.receive(patience);
      if (!received) break;
      if (received->id != pbc::messageIdOf<M>) continue;
      M message;
      // A body that does not parse is passed over like a message of another class.
      if (message.ParseFromString(received->body)) return message;
    }
    return std::nullopt;
  }

};

TEST_F(Matching, ALonePlayerMeetsTheBotAndCanGiveUp) {
  server_pb::ReqRelaxMatch match;
  match.set_uid(account["uid"]);
  client->send(match);
  EXPECT_EQ(client->expect<server_pb::RspRelaxMatch>().result(), 200);
  // The same player asks again while the first request still waits, and must not be queued twice.
  client->send(match);
  EXPECT_NE(client->expect<server_pb::RspRelaxMatch>().result(), 200) << "already waiting";

  const auto found = waitFor<server_pb::RspMatchInfo>();
  ASSERT_TRUE(found) << "the bot takes a lone player after a few seconds";
  EXPECT_EQ(found->result(), 200);
  EXPECT_EQ(found->battleid(), 1);

  client->send(dlxduel_pb::ReqCTOSFirePB{});
  // Toss until the duel starts; a won toss chooses to move first.
  std::optional<dlxduel_pb::RspSTOCStartPB> start;
  for (int round = 0; round < 20 && !start; ++round) {
    dlxduel_pb::ReqCTOSHandResultPB guess;
    // The same hand is thrown each round, so whether a round is won, lost or drawn depends on the
    // bot; hence up to twenty rounds.
    guess.set_guess(2);
    client->send(guess);
    const auto result = waitFor<dlxduel_pb::RspSTOCHandResultPB>();
    ASSERT_TRUE(result);
    // 2 is a draw, after which both throw again and no start can follow. On 1 this side has to
    // choose the order first, or the wait for the start would be in vain. On a loss the rival
    // chooses, and only the wait remains.
    if (result->result() == 2) continue;
    if (result->result() == 1) {
      dlxduel_pb::ReqCTOSTPResultPB order;
      order.set_isfirst(1);
      client->send(order);
    }
    start = waitFor<dlxduel_pb::RspSTOCStartPB>();
  }
  ASSERT_TRUE(start);

  // The client is killed; a new one logs in, hears of the duel and resumes it.
  client.reset();
  GameClient again(server->tcpPort());
  // The login reply tells of an open duel: battlestatus is 2 while there is one to resume and 1
  // once it is over, as checked further down.
  EXPECT_EQ(again.login(account["uid"], account["token"]).battlestatus(), 2);
  server_pb::ReqRestoreBattle resume;
  resume.set_isrestore(1);
  again.send(resume);
  const auto restored = waitFor<dlxduel_pb::RspSTOCRestorePB>(again);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->isfirst(), start->isfirst());
  // The rival is compared field by field with the match reply, because a resumed client has only
  // this message to show its opponent from.
  const auto& rival = restored->rival();
  EXPECT_EQ(rival.nickname(), "对战机器人") << "the resumed duel names its rival as the match did";
  EXPECT_EQ(rival.uid(), found->rival().uid());
  EXPECT_EQ(rival.avatarid(), found->rival().avatarid());
  EXPECT_EQ(rival.cardbackid(), found->rival().cardbackid());
  EXPECT_TRUE(rival.has_level());
  EXPECT_EQ(rival.level(), found->rival().level());

  again.send(dlxduel_pb::ReqCTOSSurrenderPB{});
  const auto over = waitFor<server_pb::PushBattleOver>(again);
  ASSERT_TRUE(over);
  EXPECT_EQ(over->result(), 0);
  EXPECT_EQ(over->battleid(), 1);
  EXPECT_EQ(again.login(account["uid"], account["token"]).battlestatus(), 1) << "nothing left to resume";
  // The same request that resumed the duel is sent once more after its end. The one with isrestore
  // 0 gives the duel up instead, and that is answered with 200 even when there is none.
  again.send(resume);
  EXPECT_EQ(again.expect<server_pb::RspRestoreBattle>().result(), server_pb::ERROR_BATTLETABLENOEXIST)
      << "asking back a duel that has ended is refused, not left unanswered";
  server_pb::ReqRestoreBattle giveUp;
  giveUp.set_isrestore(0);
  again.send(giveUp);
  EXPECT_EQ(again.expect<server_pb::RspRestoreBattle>().result(), 200) << "giving up nothing is no fault";

  again.send(server_pb::ReqGetPersonBattleRecord{});
  const auto records = waitFor<server_pb::RspGetPersonBattleRecord>(again);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->record_size(), 1);
  EXPECT_EQ(records->record(0).res(), 0);
  EXPECT_EQ(records->record(0).mode(), 1);
  server_pb::ReqGetPersonBattleRecordDeck decks;
  // The list of records does not serve for the decks here; they are asked for separately, by the
  // id of the record just received.
  decks.set_id(records->record(0).id());
  again.send(decks);
  const auto shown = waitFor<server_pb::RspGetPersonBattleRecordDeck>(again);
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->decks_size(), 1);
  ASSERT_EQ(shown->rivals_size(), 1);
  EXPECT_FALSE(shown->decks(0).cards().empty());
  EXPECT_FALSE(shown->rivals(0).cards().empty());
}

TEST_F(Matching, TwoWaitingPlayersMeetEachOther) {
  GameClient second(server->tcpPort());
  const auto other = registerAccount(server->httpPort(), inbox, "13955557777", "password2");
  second.login(other["uid"], other["token"]);
  // The client member is an optional, so &* yields a plain pointer and both players can go through
  // the same loop. The fixture's player queues first.
  for (GameClient* each : {&*client, &second}) {
    each->send(server_pb::ReqRelaxMatch{});
    EXPECT_EQ(each->expect<server_pb::RspRelaxMatch>().result(), 200);
  }
  const auto found = waitFor<server_pb::RspMatchInfo>();
  ASSERT_TRUE(found);
  ASSERT_EQ(found->uids_size(), 2);
  EXPECT_EQ(found->uids(1), static_cast<std::uint32_t>(other["uid"]));
  EXPECT_EQ(found->rival().uid(), static_cast<std::uint32_t>(other["uid"]));
  EXPECT_EQ(found->rival().jb() + found->rival().zs(), 0) << "a rival's purse is not shown";
  ASSERT_TRUE(waitFor<server_pb::RspMatchInfo>(second));

  // They play: rock beats scissors, the winner moves first and passes its turn phase by phase;
  // on its own turn the second player gives up.
  for (GameClient* each : {&*client, &second}) each->send(dlxduel_pb::ReqCTOSFirePB{});
  dlxduel_pb::ReqCTOSHandResultPB rock, scissors;
  // Fixed hands make the toss certain: 2 beats 1, so there is no draw to repeat and the fixture's
  // player gets to choose the order.
  rock.set_guess(2);
  scissors.set_guess(1);
  client->send(rock);
  second.send(scissors);
  const auto toss = waitFor<dlxduel_pb::RspSTOCHandResultPB>();
  ASSERT_TRUE(toss);
  EXPECT_EQ(toss->result(), 1);
  dlxduel_pb::ReqCTOSTPResultPB order;
  order.set_isfirst(1);
  client->send(order);
  const auto firstTurn = waitFor<dlxduel_pb::RspSTOCHandleablePB>();
  ASSERT_TRUE(firstTurn) << "the first player is never asked to act";
  dlxduel_pb::ReqCTOSSwitchPhasePB pass;
  // Each pass repeats the phase that the server has just offered, so the player never names a
  // phase that is not its turn to leave.
  pass.set_phase(firstTurn->phase());
  client->send(pass);
  std::optional<dlxduel_pb::RspSTOCHandleablePB> offered;
  // Every pass can bring another offer, and their number is not fixed. Half a second without one
  // is taken to mean that the turn has moved on; with kPatience this last, empty wait would cost
  // ten seconds.
  while ((offered = waitFor<dlxduel_pb::RspSTOCHandleablePB>(*client, kQuickly))) {
    pass.set_phase(offered->phase());
    client->send(pass);
  }
  // The second player's offer may have come during the loop above. It is still unread on that
  // player's own connection, so this wait finds it.
  ASSERT_TRUE(waitFor<dlxduel_pb::RspSTOCHandleablePB>(second)) << "the turn never passed to the second player";
  second.send(dlxduel_pb::ReqCTOSSurrenderPB{});
  const auto lost = waitFor<server_pb::PushBattleOver>(second);
  const auto won = waitFor<server_pb::PushBattleOver>();
  ASSERT_TRUE(lost && won);
  EXPECT_EQ(lost->result(), 0);
  EXPECT_EQ(won->result(), 1);
  for (GameClient* each : {&*client, &second}) {
    each->send(server_pb::ReqGetPersonBattleRecord{});
    const auto records = waitFor<server_pb::RspGetPersonBattleRecord>(*each);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->record_size(), 1) << "both keep the duel in their history";
    // The second player's turn had begun before it gave up, so at least two rounds have to be on
    // record.
    EXPECT_GE(records->record(0).round(), 2);
  }
}

// A rival's enabled skins reach the duel: in the match reply and in a resumed duel.
TEST_F(Matching, TheRivalsEnabledSkinsComeWithTheDuelProfile) {
  constexpr int kSkinnedCard = 16;  // the demo player holds this card's skin item
  const auto demo = loginWithPassword(server->httpPort(), settings.demo.phone, settings.demo.password)["data"];
  GameClient shown(server->tcpPort());
  shown.login(demo["uid"], demo["token"]);
  server_pb::ReqUserUsePackage use;
  use.set_uid(demo["uid"]);
  // The package item's id is built from the card's: 36 * 1000 + 16 = 36016. The item has to be
  // used before the skin can be switched on, and that second request takes the bare card number,
  // 16.
  use.set_id(36 * 1000 + kSkinnedCard);
  shown.send(use);
  ASSERT_EQ(shown.expect<server_pb::RspUserUsePackage>().result(), 200);
  server_pb::ReqEnableShineCardSkin enable;
  enable.set_id(kSkinnedCard);
  enable.set_cut(1);
  shown.send(enable);
  ASSERT_EQ(shown.expect<server_pb::RspEnableShineCardSkin>().result(), 200);

  // Both join only after the skin is enabled, since the match reply is where it has to show up
  // first.
  for (GameClient* each : {&shown, &*client}) {
    each->send(server_pb::ReqRelaxMatch{});
    EXPECT_EQ(each->expect<server_pb::RspRelaxMatch>().result(), 200);
  }
  const auto seen = waitFor<server_pb::RspMatchInfo>();
  const auto seenByDemo = waitFor<server_pb::RspMatchInfo>(shown);
  ASSERT_TRUE(seen && seenByDemo);
  ASSERT_EQ(seen->rival().shinecards_size(), 1);
  EXPECT_EQ(seen->rival().shinecards(0).id(), kSkinnedCard);
  EXPECT_EQ(seen->rival().shinecards(0).bind(), 1);
  EXPECT_TRUE(seenByDemo->rival().shinecards().empty()) << "the newcomer shows no skin";

  // The demo player wins the toss and moves first; the newcomer's client is killed and resumes.
  for (GameClient* each : {&shown, &*client}) each->send(dlxduel_pb::ReqCTOSFirePB{});
  dlxduel_pb::ReqCTOSHandResultPB rock, scissors;
  rock.set_guess(2);
  scissors.set_guess(1);
  // The demo player has to win the toss and move first, so that the duel waits on the demo player
  // while the newcomer is away.
  shown.send(rock);
  client->send(scissors);
  const auto toss = waitFor<dlxduel_pb::RspSTOCHandResultPB>(shown);
  ASSERT_TRUE(toss);
  ASSERT_EQ(toss->result(), 1);
  dlxduel_pb::ReqCTOSTPResultPB order;
  order.set_isfirst(1);
  shown.send(order);
  // An offer to act proves that the duel is running; only then is the newcomer's client dropped,
  // so that there is something to resume.
  ASSERT_TRUE(waitFor<dlxduel_pb::RspSTOCHandleablePB>(shown)) << "the duel never started";
  client.reset();
  GameClient again(server->tcpPort());
  again.login(account["uid"], account["token"]);
  server_pb::ReqRestoreBattle resume;
  resume.set_isrestore(1);
  again.send(resume);
  const auto restored = waitFor<dlxduel_pb::RspSTOCRestorePB>(again);
  ASSERT_TRUE(restored);
  // The skin has to come again with the resumed duel, as the new client never saw the match reply.
  ASSERT_EQ(restored->rival().shinecards_size(), 1);
  EXPECT_EQ(restored->rival().shinecards(0).id(), kSkinnedCard);
  EXPECT_EQ(restored->rival().shinecards(0).bind(), 1);
}

}  // namespace
}  // namespace cardduel::server::testing
