/*
 * Plays hand-built duel messages into the choice handler and checks what the player's answers send
 * back. Replies, calls and open widgets are recorded by a host double, so a test fires the list,
 * row, question or box callback itself and compares the recorded text. Cards a field selection
 * refers to are put on the frame before the message is played, because the test then reads the
 * blink, weight and command flags set on those same objects. An answer counts only while the
 * host's current message id is still that of the question.
 */
#include <gtest/gtest.h>

#include "ChoicesFixture.h"
#include "Messages.h"
#include "app/data/CardConstants.h"

namespace cardduel {
namespace {

namespace duel = pbc::duel;
using battle_test::kTap;
using battle_test::reply;
using battle_test::state;

struct ChoiceFixture : battle_test::ChoicesFixture {
  // Runs over the whole test, so expected values add up across several plays.
  int completions = 0;

  void SetUp() override {
    ChoicesFixture::SetUp();
    // Lets a clear of the host's cancel state also drop the selection held by the choice handler.
    host.onClearCancel = [this] { choices.forgetSelection(); };
  }
  void play(const DuelReply& r) {
    // Answers are checked against this id, so it has to be set before the message is handled.
    host.current = r.cmdid;
    ASSERT_TRUE(choices.play(r, Completion([this] { ++completions; })));
  }
  // Returns the pointer stored in the frame, for player 0. Slots here start at 1 while the
  // sequence given to state() starts at 0, so put(LOCATION_MZONE, 1, 50) is the first candidate of
  // selection().
  CardRef put(int location, int seq, int id) {
    auto card = std::make_shared<DuelCard>();
    card->id = id;
    frame.setCard(0, location, seq, card);
    return card;
  }
  // A selection of the monsters in slots 1.. with the given tribute weights.
  DuelReply selection(int min, int max, std::vector<std::optional<int>> weights, bool panel) {
    return reply<dlxduel_pb::RspSTOCSelectCardPB>([&](auto& m) {
      m.set_select_min(min);
      m.set_select_max(max);
      m.set_ispanel(panel);
      for (std::size_t i = 0; i < weights.size(); ++i) {
        auto* c = m.add_cards();
        *c = state(0, LOCATION_MZONE, static_cast<int>(i));
        // Ids run 50, 51 and so on, matching the ids the field tests give to put().
        c->set_cardid(50 + static_cast<int>(i));
        // An empty optional leaves the weight unset instead of writing a number.
        if (weights[i]) c->set_numtribute(*weights[i]);
      }
    });
  }
};

TEST_F(ChoiceFixture, PanelSelectionKeepsWithinItsBoundsAndConfirmsInTapOrder) {
  play(selection(1, 2, {1, 1, 1}, true));
  // The queue goes on as soon as the panel is shown, without waiting for the answer.
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(host.list);
  EXPECT_EQ(host.list->ownPlayerId, 0);  // the candidates carry their place and owner badges
  auto cards = host.list->cards;
  host.list->onConfirmClick();
  EXPECT_TRUE(host.sent.empty());  // nothing chosen yet
  host.list->onItemClick(cards[2], kTap);
  // Weights now total 1 + 1 = 2, the maximum, so the next card would make 3. Taking this one out
  // brings the total back to 1 and makes room for it.
  host.list->onItemClick(cards[0], kTap);
  host.list->onItemClick(cards[1], kTap);  // over the bound: ignored
  host.list->onItemClick(cards[0], kTap);  // taken out again
  host.list->onItemClick(cards[1], kTap);
  host.list->onConfirmClick();
  // Sequences count from 1 and follow the taps: index 2, then index 1.
  EXPECT_EQ(host.sent, (std::vector<std::string>{"ReqCTOSSelectCardPB {cardseqs: 3 cardseqs: 2}"}));
  // Confirming also clears the selection mark on the card.
  EXPECT_FALSE(cards[2]->select_seq);
}

TEST_F(ChoiceFixture, ATributeWeightOfZeroCountsZeroInThePanelAndOneOnTheField) {
  // The bounds limit the sum of weights, not the number of cards: 0 + 1 = 1 fits a maximum of 1,
  // so two cards are sent.
  play(selection(1, 1, {0, 1}, true));
  auto cards = host.list->cards;
  host.list->onItemClick(cards[0], kTap);
  host.list->onItemClick(cards[1], kTap);  // fits beside the weightless card
  host.list->onConfirmClick();
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1 cardseqs: 2}");

  CardRef monster = put(LOCATION_MZONE, 1, 50);
  play(selection(1, 1, {0}, false));
  // On the field a weight of 0 is raised to 1, so a single tap reaches the bound and answers
  // without a confirm.
  EXPECT_EQ(monster->weight, 1);
  EXPECT_TRUE(monster->isTwinkle);
  choices.onFieldTap(monster, kTap);
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1}");
}

TEST_F(ChoiceFixture, FieldSelectionAsksBeforeEndingBelowItsMaximum) {
  CardRef first = put(LOCATION_MZONE, 1, 50);
  CardRef second = put(LOCATION_MZONE, 2, 51);
  play(selection(1, 2, {1, 1}, false));
  // The total of 1 meets the minimum but is below the maximum of 2, so the box asks whether to end
  // the selection.
  choices.onFieldTap(first, kTap);
  EXPECT_EQ(host.calls.back(), "confirm 是否结束卡牌选择？");
  EXPECT_TRUE(host.sent.empty());
  choices.onFieldTap(second, kTap);  // declined the box: the second tap ends it at once
  EXPECT_EQ(host.sent, (std::vector<std::string>{"ReqCTOSSelectCardPB {cardseqs: 1 cardseqs: 2}"}));

  // A card heavier than the bound ends the selection with one tap.
  play(selection(1, 1, {2}, false));
  choices.onFieldTap(first, kTap);
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1}");
}

TEST_F(ChoiceFixture, TheEndSelectionBoxAnswersOnlyItsOwnLiveSelection) {
  CardRef first = put(LOCATION_MZONE, 1, 50);
  CardRef second = put(LOCATION_MZONE, 2, 51);
  play(selection(1, 2, {1, 1}, false));
  choices.onFieldTap(first, kTap);
  auto staleConfirm = host.pendingConfirm;
  // The referee moves on: a new selection starts before the player answers the old box.
  play(selection(1, 2, {1, 1}, false));
  // The current message id is again that of a card selection, so the id alone could not reject
  // this callback; it must be tied to the selection that opened it.
  staleConfirm();
  EXPECT_TRUE(host.sent.empty());

  choices.onFieldTap(second, kTap);
  auto liveConfirm = host.pendingConfirm;
  host.current = duel::RspSTOCMoveCardPB;  // a newer message arrived
  liveConfirm();
  EXPECT_TRUE(host.sent.empty());
  // A refusal does not use the box up: the same callback answers once the id matches again.
  host.current = duel::RspSTOCSelectCardPB;
  liveConfirm();
  // Only the second card is sent, since the tap on the first belonged to the replaced selection.
  EXPECT_EQ(host.sent, (std::vector<std::string>{"ReqCTOSSelectCardPB {cardseqs: 2}"}));
  liveConfirm();  // the box cannot answer twice
  EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(ChoiceFixture, AFieldSelectionPastItsTimeKeepsBlinkingButTakesNoTaps) {
  CardRef monster = put(LOCATION_MZONE, 1, 50);
  auto message = selection(1, 1, {1}, false);
  auto timed = *message.as<dlxduel_pb::RspSTOCSelectCardPB>();
  timed.set_time(15000);
  play(reply(timed));
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "tip 请做出选择..."), host.calls.end());
  // Ends the popup by hand instead of waiting for the time set above.
  host.popupEnd();
  EXPECT_TRUE(monster->isTwinkle);
  // The tap still returns true although it sends nothing.
  EXPECT_TRUE(choices.onFieldTap(monster, kTap));
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(ChoiceFixture, YesNoQuestionsAndTheirAnswers) {
  play(reply<dlxduel_pb::RspSTOCSelectYNPB>([](auto& m) {
    m.set_type(1);
    m.set_cur_chain_card(42);
    m.set_cur_chain_syscode(1609);
  }));
  ASSERT_TRUE(host.ask);
  EXPECT_EQ(host.ask->question, "[卡42]的效果发动，是否进行连锁？");
  host.ask->onAnswer(false);
  // Declining a type 1 question sends -1.
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectYNPB {result: -1}");

  CardRef candidate = put(LOCATION_MZONE, 1, 9);
  play(reply<dlxduel_pb::RspSTOCSelectYNPB>([](auto& m) {
    m.set_type(1);
    m.set_time(10000);
    *m.add_cards() = state(0, LOCATION_MZONE, 0, COMMAND_ACTIVATE);
  }));
  host.calls.clear();
  host.ask->onAnswer(true);
  // With candidates listed, yes to type 1 sends 2, and the candidate starts to blink with the
  // command from its state; the plain yes to type 3 below sends 1.
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectYNPB {result: 2} keep");
  EXPECT_TRUE(candidate->isTwinkle);
  EXPECT_EQ(candidate->cmdFlag, COMMAND_ACTIVATE);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"cancelButton", "counter 10000"}));

  play(reply<dlxduel_pb::RspSTOCSelectYNPB>([](auto& m) { m.set_type(3); }));
  EXPECT_EQ(host.ask->question, "是否发动效果？");
  host.ask->onAnswer(true);
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectYNPB {result: 1}");

  play(reply<dlxduel_pb::RspSTOCSelectYNPB>([](auto& m) { m.set_type(2); }));
  host.current = duel::RspSTOCMoveCardPB;  // moved on: the answer is dropped
  const auto before = host.sent.size();
  host.ask->onAnswer(true);
  EXPECT_EQ(host.sent.size(), before);
}

TEST_F(ChoiceFixture, AnAttributeAnnouncementHoldsTheQueueUntilAnsweredOrEmpty) {
  play(reply<dlxduel_pb::RspSTOCAnnounceAttrPB>([](auto& m) {
    m.set_announce_count(2);
    m.add_attrs(ATTRIBUTE_FIRE);
    m.add_attrs(ATTRIBUTE_DARK);
  }));
  // Unlike a card selection, this message completes only once it is answered, times out or has
  // nothing to offer.
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(host.row);
  // The same attribute may be chosen twice to fill the count of 2.
  host.row->onChosen({ATTRIBUTE_FIRE, ATTRIBUTE_FIRE});
  EXPECT_EQ(host.sent.back(), "ReqCTOSAnnounceAttrPB {attrs: 4 attrs: 4}");
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(host.row);

  for (auto fill : std::vector<std::function<void(dlxduel_pb::RspSTOCAnnounceAttrPB&)>>{
           [](auto& m) { m.set_announce_count(1); },  // no attribute offered
           [](auto& m) {
             m.set_announce_count(1);
             m.add_attrs(ATTRIBUTE_DEVINE);  // none that has an icon
           },
           [](auto& m) { m.add_attrs(ATTRIBUTE_FIRE); },  // nothing to count
       }) {
    // Each of these must complete at once without a row, or the queue would wait for an answer
    // nobody can give.
    play(reply<dlxduel_pb::RspSTOCAnnounceAttrPB>(fill));
    EXPECT_FALSE(host.row);
  }
  // One from the answered row plus three from the loop.
  EXPECT_EQ(completions, 4);

  play(reply<dlxduel_pb::RspSTOCAnnounceAttrPB>([](auto& m) {
    m.set_announce_count(1);
    m.add_attrs(ATTRIBUTE_WIND);
  }));
  host.row->onTimeOver();
  EXPECT_EQ(completions, 5);
  // Running out of time completes the message but sends nothing; the one reply is from the first
  // row.
  EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(ChoiceFixture, OptionsAndPositionsAnswerWithTheirPlace) {
  play(reply<dlxduel_pb::RspSTOCSelectOptionPB>([](auto& m) {
    m.add_options(61);
    m.add_options(60);
  }));
  ASSERT_TRUE(host.row);
  host.row->onChosen({2});
  // The reply carries the place in the row, counted from 1, not the option value 60.
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectOptionPB {option: 2}");

  play(reply<dlxduel_pb::RspSTOCSelectPositionPB>([](auto& m) {
    m.set_cardid(7);
    m.set_positions(POS_FACEDOWN_DEFENSE | POS_FACEUP_ATTACK);
  }));
  ASSERT_TRUE(host.list);
  ASSERT_EQ(host.list->cards.size(), 2u);
  // Each position bit in the mask becomes one card, with face-up attack first.
  EXPECT_EQ(host.list->cards[0]->position, POS_FACEUP_ATTACK);
  // The first event a view reports answers: a face's beginning, a back's first move or release.
  for (TouchPhase first : {TouchPhase::began, TouchPhase::moved, TouchPhase::ended, TouchPhase::cancelled}) {
    SCOPED_TRACE(static_cast<int>(first));
    host.sent.clear();
    // Cleared so that the check after play proves a new list was opened.
    host.list.reset();
    play(reply<dlxduel_pb::RspSTOCSelectPositionPB>([](auto& m) {
      m.set_cardid(7);
      m.set_positions(POS_FACEDOWN_DEFENSE | POS_FACEUP_ATTACK);
    }));
    ASSERT_TRUE(host.list);
    // A copy, because answering resets host.list and the later taps still need its callback and
    // cards.
    auto list = *host.list;
    list.onItemClick(list.cards[1], {first, {}, {}});
    // The reply carries the position value of the second card, not its place in the list.
    EXPECT_EQ(host.sent, (std::vector<std::string>{"ReqCTOSSelectPositionPB {position: 8}"}));
    EXPECT_FALSE(host.list) << "the list closes with the answer";
    list.onItemClick(list.cards[1], kTap);  // the rest of that touch, and any later one
    list.onItemClick(list.cards[0], kTap);
    EXPECT_EQ(host.sent.size(), 1u);
  }
}

}  // namespace
}  // namespace cardduel
