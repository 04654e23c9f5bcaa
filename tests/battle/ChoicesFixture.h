// The duel's prompts on the field of a duel just started, the player moving first, with every
// prompt and answer kept by a recording host.
#pragma once

#include <gtest/gtest.h>

#include "RecordingPromptHost.h"
#include "app/battle/DuelChoices.h"
#include "duel/duel.pb.h"

namespace battle_test {

// A finger lifted on a card where it went down.
inline const cardduel::CardTouch kTap{cardduel::TouchPhase::ended, {}, {}};

struct ChoicesFixture : testing::Test {
  cardduel::DataFrame frame;
  RecordingPromptHost host;
  cardduel::DuelChoices choices{frame, host};

  void SetUp() override {
    dlxduel_pb::RspSTOCStartPB start;
    start.set_isfirst(true);
    frame.init(start);
  }
};

}  // namespace battle_test
