// The match-mode hub and the leisure lobby on a fake world: the counters, the overlay through a
// refused request, and a match reply that enters the duel once however often it comes.
#include "HubFixture.h"

#include "app/layer/duel/LeisureMatchingLayer.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/scenes/BattleScene.h"
#include "engine/ui/Controls.h"
#include "lobby/session.pb.h"

using namespace cardduel;

namespace {

// Fixture for the leisure lobby: it counts how often the duel scene is built and pushes match
// counters straight to the listeners.
class LeisureLobby : public HubFixture {
 protected:
  void SetUp() override {
    // The base goes first, so nothing it registers can replace the counting builder below.
    HubFixture::SetUp();
    // Counts the duel entries, then builds the real duel scene.
    App::get().registerScene("BattleScene", [this](const SceneArgs& args) {
      // The builder captures the fixture, so it must not run after the test has ended.
      ++duelEntries;
      return makeBattleScene(args);
    });
  }
  std::string countText() {
    auto* label = dynamic_cast<eng::Text*>(Driver::resolve("LMatchingLayer/text_ActionForce"));
    return label ? label->getString() : std::string();
  }
  // Gives null when the lobby is not on screen, which the tests use to check that it has closed.
  LeisureMatchingLayer* lobby() {
    auto* root = Driver::resolve("LMatchingLayer");
    return root ? dynamic_cast<LeisureMatchingLayer*>(root->getParent()) : nullptr;
  }
  void counters(int result, std::optional<std::pair<int, int>> left) {
    server_pb::RelaxMatchInfo info;
    if (left) {
      info.set_leftmatchtotal(left->first);
      info.set_leftpropaddtotal(left->second);
    }
    // The notice points at the local info, so the pointer is good only until pushEvent returns.
    // Without counters it is null, which is different from counters of zero.
    PushCenter::get().pushEvent(kMatchInfo, MatchInfoNotice{left ? &info : nullptr, result});
  }

  int duelEntries = 0;
};

TEST_F(LeisureLobby, TheHubOpensTheLeisureLobbyAndItShowsWhatIsLeft) {
  ASSERT_TRUE(enter(""));
  ASSERT_TRUE(tap("btnleisure"));
  ASSERT_TRUE(shown("MatchingLayer/btn_xiuxian"));
  EXPECT_FALSE(shown("MatchingLayer/btn_tip")) << "the mode hub has no rules text";
  shot("lobby_modes");
  ASSERT_TRUE(tap("MatchingLayer/btn_xiuxian"));
  ASSERT_TRUE(lobby());
  EXPECT_EQ(1, world->sentCount(pbc::MSG_ReqGetRelaxMatchInfo));
  // The request has gone out but nothing has answered, so the count starts at 0.
  EXPECT_EQ("今日剩余次数0次", countText());

  // The two counters are added: 3 + 2 = 5.
  counters(200, std::pair{3, 2});
  EXPECT_EQ("今日剩余次数5次", countText());
  counters(200, std::nullopt);
  EXPECT_EQ("今日剩余次数5次", countText()) << "a reply without counters keeps the count";
  counters(200, std::pair{0, 0});
  EXPECT_EQ("今日剩余次数0次", countText());
  shot("lobby_leisure");

  ASSERT_TRUE(tap("LMatchingLayer/btn_match"));
  EXPECT_EQ(1, world->sentCount(pbc::MSG_ReqRelaxMatch)) << "no matches left still asks the server";
  EXPECT_TRUE(lobby()->matching());
  shot("lobby_matching");
  // The tap's result is ignored on purpose, since the overlay is meant to catch it; the request
  // count is what matters.
  tap("LMatchingLayer/btn_match");
  EXPECT_EQ(1, world->sentCount(pbc::MSG_ReqRelaxMatch)) << "the overlay swallows the second tap";

  counters(500, std::nullopt);
  EXPECT_FALSE(lobby()->matching()) << "a refused request takes the overlay away";
  // A second refusal finds the overlay already gone and must change nothing.
  counters(500, std::nullopt);
  EXPECT_FALSE(lobby()->matching());

  ASSERT_TRUE(tap("MatchingLayer/btn_close"));
  EXPECT_FALSE(lobby()) << "closing the mode hub closes the lobby inside it";
}

TEST_F(LeisureLobby, AMatchReplyEntersTheDuelOnce) {
  ASSERT_TRUE(enter("LeisureMatchLayer"));
  ASSERT_TRUE(lobby()) << "the result screen's way back opens the leisure lobby";
  ASSERT_TRUE(tap("LMatchingLayer/btn_match"));

  server_pb::RspMatchInfo refused;
  refused.set_result(500);
  PushCenter::get().pushEvent(kEnterBattleInfo, static_cast<const google::protobuf::Message&>(refused));
  EXPECT_FALSE(lobby()->matching());
  EXPECT_EQ(0, duelEntries);

  // Searching again works after a refusal, because the refusal ended the first search.
  ASSERT_TRUE(tap("LMatchingLayer/btn_match"));
  server_pb::RspMatchInfo found;
  found.set_result(200);
  found.mutable_rival()->set_nickname("对手");
  const google::protobuf::Message& reply = found;
  PushCenter::get().pushEvent(kEnterBattleInfo, reply);
  // The repeat comes before any time has passed, while the first entry may still be under way. The
  // step then leaves time for a second entry to show in the count.
  PushCenter::get().pushEvent(kEnterBattleInfo, reply);
  step(1.5);
  EXPECT_EQ(1, duelEntries);
  EXPECT_TRUE(dynamic_cast<BattleScene*>(eng::Director::get().runningScene()));
}

}  // namespace
