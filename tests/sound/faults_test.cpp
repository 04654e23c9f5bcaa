// The faults the soundness runs found, each shown on its own.
#include "app/battle/DataFrame.h"
#include "app/layer/duel/GuessLayer.h"
#include "duel/duel.pb.h"
#include "hub/HubFixture.h"

using namespace cardduel;

namespace {

class Faults : public HubFixture {};

// A toss result that arrives before the player picked ends the countdown with its label; the
// countdown used to run on, write to the removed label and send a pick after the result.
TEST_F(Faults, ATossResultBeforeThePickStopsTheCountdown) {
  for (int outcome : {0, 1}) {
    int picks = 0;
    GuessLayer::Callbacks callbacks;
    callbacks.onPick = [&](int) { ++picks; };
    auto layer = std::make_shared<GuessLayer>(false, callbacks);
    eng::Director::get().runningScene()->addChild(layer);
    step(1.5);
    dlxduel_pb::RspSTOCHandResultPB result;
    result.set_result(outcome);
    result.set_myguess(1);
    result.set_yourguess(2);
    layer->showGuessResult(result);
    step(7);
    EXPECT_EQ(picks, 0) << "outcome " << outcome;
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

}  // namespace
