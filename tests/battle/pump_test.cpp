/*
 * Follows incoming messages from DuelIntake::onContent, which acts on some of them at once through
 * its host and queues others, to DuelPump, which plays one per step and waits for its Completion.
 * The pump is tested alone first, then PartCounter, which joins several parts into one completion.
 * IntakeFixture connects a real intake and pump to a RecordingHost and completes each played
 * message immediately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/battle/BattleConstants.h"
#include "app/battle/DuelIntake.h"
#include "app/battle/DuelPump.h"
#include "Messages.h"

namespace cardduel {
namespace {

namespace duel = pbc::duel;
using battle_test::reply;

// Logs calls in order as text. running is set by the test alone: startTimer and stopTimer leave it
// unchanged.
struct RecordingHost : IntakeHost {
  std::vector<std::string> calls;
  bool running = false;
  void battleStart(const dlxduel_pb::RspSTOCStartPB&) override { calls.push_back("start"); }
  void showRivalOffline() override { calls.push_back("offline"); }
  void showFriendRequestResult(int result) override { calls.push_back("friend " + std::to_string(result)); }
  void onRotation() override { calls.push_back("rotation"); }
  bool timerRunning() const override { return running; }
  void startTimer() override { calls.push_back("startTimer"); }
  void stopTimer() override { calls.push_back("stopTimer"); }
  // A missing phase is logged as plain "center", so a test can tell it from a phase of 0.
  void updateCenterBtn(std::optional<int> phase) override {
    calls.push_back(phase ? "center " + std::to_string(*phase) : "center");
  }
  void resetBattle() override { calls.push_back("reset"); }
  int localPlayerId() const override { return 0; }
};

TEST(DuelPump, PlaysOneMessagePerFrameAndWaitsForCompletion) {
  std::vector<pbc::MessageId> played;
  Completion held;
  DuelPump pump([&](const DuelReply& r, Completion done) {
    played.push_back(r.cmdid);
    if (r.cmdid == duel::RspSTOCMoveCardPB) {
      // The copy outlives the handler's return, which lets the test decide when the move ends.
      held = done;
    } else {
      done();
      done();  // a second call is ignored
    }
  });
  for (int i = 0; i < 10; ++i) pump.push(reply(dlxduel_pb::RspSTOCWaitPB{}));
  // Nine steps for ten queued messages show that a step plays one message even when each completes
  // at once.
  for (int frame = 0; frame < 9; ++frame) pump.step();
  EXPECT_EQ(played.size(), 9u);
  pump.step();
  EXPECT_EQ(played.size(), 10u);

  pump.push(reply(dlxduel_pb::RspSTOCMoveCardPB{}));
  pump.push(reply(dlxduel_pb::RspSTOCWaitPB{}));
  // The first step plays the move; the next two do nothing because its completion is still open.
  pump.step();
  pump.step();
  pump.step();
  EXPECT_EQ(played.back(), duel::RspSTOCMoveCardPB);
  EXPECT_TRUE(pump.isFreezed());
  held();
  held();
  pump.step();
  EXPECT_EQ(played.back(), duel::RspSTOCWaitPB);
  EXPECT_EQ(pump.pending(), 0u);
}

TEST(DuelPump, AThrowingHandlerDoesNotStallTheQueue) {
  int played = 0;
  DuelPump pump([&](const DuelReply&, Completion) {
    // Counted before the throw, so both attempts show. The exception must not leave step, and the
    // message has to count as completed for the second one to be played.
    ++played;
    throw std::runtime_error("broken handler");
  });
  pump.push(reply(dlxduel_pb::RspSTOCWaitPB{}));
  pump.push(reply(dlxduel_pb::RspSTOCWaitPB{}));
  pump.step();
  pump.step();
  EXPECT_EQ(played, 2);
  EXPECT_FALSE(pump.isFreezed());
}

TEST(DuelPump, ACompletionAfterThePumpIsGoneIsHarmless) {
  Completion late;
  {
    // The block destroys the pump while late still holds its completion, so the call below must
    // not reach into the dead pump.
    DuelPump pump([&](const DuelReply&, Completion done) { late = done; });
    pump.push(reply(dlxduel_pb::RspSTOCWaitPB{}));
    pump.step();
  }
  late();
  EXPECT_TRUE(late.done());
}

TEST(PartCounter, CompletesOnceAfterTheLastPartAlsoWhenPartsEndAtOnce) {
  int completed = 0;
  auto counter = PartCounter::make(Completion([&] { ++completed; }));
  auto first = PartCounter::part(counter);
  // No other part is open at this moment, yet the whole must not complete: the counter waits for
  // finished() as well.
  first();  // ends before the second part starts
  auto second = PartCounter::part(counter);
  counter->finished();  // all parts started
  EXPECT_EQ(completed, 0);
  second();
  EXPECT_EQ(completed, 1);

  auto none = PartCounter::make(Completion([&] { ++completed; }));
  // With no parts at all, finished() itself completes the whole.
  none->finished();
  EXPECT_EQ(completed, 2);
}

// host and played come before the pump and intake that use them, and the pump before the intake,
// because members are built in this order.
struct IntakeFixture : testing::Test {
  RecordingHost host;
  std::vector<pbc::MessageId> played;
  DuelPump pump{[this](const DuelReply& r, Completion done) {
    played.push_back(r.cmdid);
    done();
  }};
  DuelIntake intake{host, pump};

  // The loop ends only because the fixture's handler completes each message at once; a completion
  // kept open would make it run forever.
  void drain() {
    while (pump.pending()) pump.step();
  }
};

TEST_F(IntakeFixture, AllButEmoticonsAndHeartbeatsMoveCurMsg) {
  intake.onContent(reply(dlxduel_pb::RspSTOCSelectYNPB{}));
  ASSERT_EQ(intake.curMsg(), duel::RspSTOCSelectYNPB);
  intake.onContent(reply(dlxduel_pb::RspSTOCEmoticonPB{}));
  // Some messages are sent with an id and no body, so the intake has to handle a null message.
  intake.onContent({pbc::MSG_RspHeartBeat, nullptr});
  EXPECT_EQ(intake.curMsg(), duel::RspSTOCSelectYNPB);
  intake.onContent({pbc::MSG_PushRivalOffline, nullptr});
  EXPECT_EQ(intake.curMsg(), pbc::MSG_PushRivalOffline);
  intake.onContent(reply<server_pb::RspChangeFriendList>([](auto& m) { m.set_result(200); }));
  intake.onContent({pbc::MSG_RspMatchInfo, nullptr});
  EXPECT_EQ(intake.curMsg(), pbc::MSG_RspMatchInfo) << "dropped lobby traffic counts too";
  intake.onContent(reply(server_pb::PushBattleOver{}));
  EXPECT_EQ(intake.curMsg(), pbc::MSG_PushBattleOver);

  // These two calls were made during onContent, before any step of the pump.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"offline", "friend 200"}));
  drain();
  // The emoticon and the battle-over push are played; the lobby traffic is not.
  EXPECT_EQ(played, (std::vector<pbc::MessageId>{duel::RspSTOCSelectYNPB, duel::RspSTOCEmoticonPB,
                                                 pbc::MSG_PushBattleOver}));
}

TEST_F(IntakeFixture, StartActsAtOnceAndTheTurnClockFollowsTheReferee) {
  intake.onContent(reply(dlxduel_pb::RspSTOCHandResultPB{}));
  intake.onContent(reply(dlxduel_pb::RspSTOCStartPB{}));
  // The hand result was queued earlier and has not been played, so the start does not wait its
  // turn in the queue.
  EXPECT_EQ(host.calls.front(), "start");

  // Before any turn record, the clock messages change no time but still reset the local prompt.
  intake.onContent(reply<dlxduel_pb::RspSTOCTimeTurnPB>([](auto& m) {
    m.set_who(0);
    m.set_opened(true);
  }));
  // There is no turn time until the first turn record. The message names player 0, the host's
  // local id, so the prompt is still reset.
  EXPECT_FALSE(intake.roundtime());
  EXPECT_EQ(host.calls.back(), "reset");

  intake.onContent(reply<dlxduel_pb::RspSTOCTurnPB>([](auto& m) {
    m.set_turn(3);
    m.set_time(60000);
    m.set_left(60000);
  }));
  EXPECT_EQ(host.calls.back(), "rotation");
  ASSERT_TRUE(intake.roundtime());
  EXPECT_EQ(intake.roundtime()->turn, 3);

  intake.onContent(reply<dlxduel_pb::RspSTOCAddTimePB>([](auto& m) {
    m.set_total(150000);
    m.set_left(90000);
  }));
  EXPECT_EQ(intake.roundtime()->time, 60000);  // no countdown runs
  host.running = true;
  intake.onContent(reply<dlxduel_pb::RspSTOCAddTimePB>([](auto& m) {
    m.set_total(150000);
    m.set_left(90000);
  }));
  // The total of 150000 is capped at RoundTimeMax, while the 90000 left are taken as sent.
  EXPECT_EQ(intake.roundtime()->time, RoundTimeMax);
  EXPECT_EQ(intake.roundtime()->left, 90000);

  host.calls.clear();
  intake.onContent(reply<dlxduel_pb::RspSTOCTimeTurnPB>([](auto& m) {
    m.set_who(1);
    m.set_total(50000);
    m.set_elapsed(20000);
    m.set_isfinished(true);
  }));
  // The time left is the total minus the elapsed time: 50000 - 20000 = 30000.
  EXPECT_EQ(intake.roundtime()->left, 30000);
  // The finished record for player 1 stops the timer and updates the button without a phase; no
  // reset is logged.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"stopTimer", "center"}));

  drain();
  // Clock and turn messages are queued as well as read at once, whereas the start and the added
  // time never reach the pump.
  EXPECT_EQ(played, (std::vector<pbc::MessageId>{duel::RspSTOCHandResultPB, duel::RspSTOCTimeTurnPB,
                                                 duel::RspSTOCTurnPB, duel::RspSTOCTimeTurnPB}));
}

}  // namespace
}  // namespace cardduel
