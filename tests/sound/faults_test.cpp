// The faults the soundness runs found, each shown on its own.
#include <climits>
#include <limits>
#include <utility>
#include <vector>

#include "app/battle/DataFrame.h"
#include "app/battle/TurnFlow.h"
#include "app/data/CardConstants.h"
#include "app/layer/duel/GuessLayer.h"
#include "app/layer/shop/NobleLayer.h"
#include "duel/duel.pb.h"
#include "engine/core/Log.h"
#include "hub/HubFixture.h"

using namespace cardduel;

namespace {

class Faults : public HubFixture {};

// A toss result that arrives before the player picked ends the countdown with its label; the
// countdown used to run on, write to the removed label and send a pick after the result. A draw
// after it used to look for the removed label and fail, then showed the old count again before
// its own first tick. The layer lives on the hub: the start-up scene it once sat on was replaced
// during the wait, which stopped every timer of the layer.
TEST_F(Faults, ATossResultBeforeThePickStopsTheCountdown) {
  enter("");
  for (int outcome : {0, 1}) {
    SCOPED_TRACE(outcome ? "won" : "lost");
    int picks = 0;
    GuessLayer::Callbacks callbacks;
    callbacks.onPick = [&](int) { ++picks; };
    auto layer = std::make_shared<GuessLayer>(false, callbacks);
    eng::Director::get().runningScene()->addChild(layer);
    step(1.5);
    auto* label = layer->find<eng::Text>("text_countdown");
    ASSERT_EQ(label->getString(), "4秒");
    dlxduel_pb::RspSTOCHandResultPB result;
    result.set_result(outcome);
    result.set_myguess(1);
    result.set_yourguess(2);
    layer->showGuessResult(result);
    step(7);
    EXPECT_TRUE(tap("guessLayer/btn_paper")) << "the hands stay shown";
    EXPECT_EQ(picks, 0) << "a decided toss takes no pick";
    ASSERT_TRUE(layer->isRunning());

    // A draw after the decided result starts the pick again, with its countdown back.
    const long errors = eng::diagnostics().errors;
    result.set_result(2);
    layer->showGuessResult(result);
    step(0.5);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "");
    step(1.0);
    EXPECT_EQ(label->getString(), "4秒");
    step(3.0);
    EXPECT_EQ(label->getString(), "1秒");
    EXPECT_EQ(picks, 0);
    step(1.0);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(picks, 1) << "the time ran out: a random hand goes out";
    EXPECT_EQ(eng::diagnostics().errors, errors);
    layer->removeFromParent();
    step(0.1);
  }
}

// The start of a duel builds one face-down placeholder per extra card it announces; an extreme
// count used to build them until memory ran out.
TEST(DuelStart, AnExtremeExtraCountBuildsNoMoreThanAnExtraPart) {
  DataFrame frame;
  dlxduel_pb::RspSTOCStartPB start;
  start.set_isfirst(true);
  start.set_extrac0(2147483647);
  start.set_extrac1(-5);
  frame.init(start);
  EXPECT_EQ(frame.data[0].extracard, 20);
  EXPECT_EQ(frame.data[1].extracard, 0);
}

// Slot numbers, turn numbers and counts come from the server as any int: the field model takes
// the ends of the range without overflowing (the sanitized run stopped on each of these).
TEST(DuelStart, NumbersAtTheEndsOfTheIntRangeOverflowNothing) {
  EXPECT_EQ(placeOf(0), 1);
  EXPECT_EQ(placeOf(-1), 0);
  EXPECT_EQ(placeOf(INT_MAX), INT_MAX) << "no place lies that far";
  EXPECT_TRUE(isOwnTurn(INT_MAX, 0));
  EXPECT_FALSE(isOwnTurn(INT_MAX, 1));
  EXPECT_FALSE(isOwnTurn(INT_MIN, 1));

  CardList pile(CardList::Kind::ordered);
  pile.store(INT_MAX, std::make_shared<DuelCard>());
  pile.append(std::make_shared<DuelCard>());
  EXPECT_EQ(pile.highest(), INT_MAX);

  DataFrame frame;
  dlxduel_pb::RspSTOCStartPB start;
  start.set_isfirst(true);
  frame.init(start);
  dlxduel_pb::RspSTOCUpdateDataPB update;
  update.set_controller(0);
  update.set_location(LOCATION_MZONE);
  for (int seq : {INT_MAX, INT_MIN, 0}) update.add_cardinfo()->set_seq(seq);
  frame.updateData(update);
  EXPECT_EQ(frame.getCard(0, LOCATION_MZONE, INT_MAX), nullptr);

  // A second start in the same duel, after a restore that named the last place of the extra deck.
  dlxduel_pb::RspSTOCRestorePB restore;
  restore.set_isfirst(true);
  auto* context = restore.add_contexts();
  context->set_playerid(0);
  context->add_extra()->set_seq(INT_MAX - 1);
  frame.init(restore);
  start.set_extrac0(3);
  frame.init(start);
  EXPECT_NE(frame.getCard(0, LOCATION_EXTRA, INT_MAX), nullptr);
}

// The next noble level of a reply's vip level: at the top and beyond it, the top; it used to add one
// first and overflow at the end of the int range.
TEST(NobleLevels, TheNextLevelOfAnyVipLevelOverflowsNothing) {
  const int top = NobleLayer::kLevels;
  for (auto [vip, next] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {top - 1, top}, {top, top}, {INT_MAX, top}})
    EXPECT_EQ(nextNobleLevel(vip), next) << vip;
}

// A server's progress is a fraction, counted up to a whole percent; odd values convert to an int
// without overflow.
TEST(NobleLevels, TheProgressShowsAsAWholePercentCountedUp) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (auto [process, percent] : std::vector<std::pair<double, int>>{
           {37.2, 38}, {38, 38}, {0, 0}, {0.01, 1}, {99.5, 100}, {100, 100}, {nan, 0}, {inf, INT_MAX}, {-inf, INT_MIN}})
    EXPECT_EQ(noblePercentOf(process), percent) << process;
}

}  // namespace
