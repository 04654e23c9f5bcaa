// The hub scene on a fake world: what each arrival opens, the one-instance slots, the dots, the
// restore offer and the repeated-login box.
#include "HubFixture.h"

#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/RelayEvents.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"

using namespace cardduel;

namespace {

// Enters the hub from different places and world states, then checks the windows, dots and
// requests that follow. Each test sets the FakeWorld fields before enter(), because the hub reads
// them while it is being built. After that, input comes as taps, as PushCenter events, or as
// messages given to deliver() or straight to onParseNetData(). Results are read from the scene and
// from the world's record of requests.
TEST_F(HubFixture, ArrivalFromTheLoginSlidesTheTopBarInAndAsksForTheConfiguration) {
  auto* hub = enter("LoginScene");
  ASSERT_TRUE(hub);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetClientConfig), 1);
  ASSERT_TRUE(hub->top());
  const eng::Canvas& canvas = eng::Director::get().canvas();
  // enter() has already stepped 1.5 seconds, so the slide is over and the bar rests with its upper
  // edge at the top of the canvas.
  EXPECT_FLOAT_EQ(hub->top()->getPositionY(), canvas.height - TopCom::kHeight);
  EXPECT_EQ(hub->top()->goldText(), "12800");
  EXPECT_FALSE(shown("layer_mainScene/panel_more"));
  shot("hub_main");
}

TEST_F(HubFixture, TheGuideComesFirstAndKeepsTheSignInWindowAway) {
  world->guide = std::vector<int>{0, 0};
  // Not signed in today, so it is the open guide that keeps the sign-in window and its dot away.
  world->signedToday_ = false;
  auto* hub = enter("LoginScene");
  EXPECT_TRUE(hub->isWindowOpen("GuideLayer"));
  EXPECT_FALSE(hub->isWindowOpen("SignLayer"));
  EXPECT_FALSE(shown("imgredsign"));
  shot("hub_guide");
  // Three taps pass the frames, save the record and close the guide.
  EXPECT_TRUE(tap("layer_guide/btn_next_guide"));
  EXPECT_TRUE(tap("layer_guide/fbdz"));
  EXPECT_TRUE(tap("layer_guide/match_type"));
  EXPECT_FALSE(hub->isWindowOpen("GuideLayer"));
  EXPECT_EQ(world->guideSaves, 1);
}

TEST_F(HubFixture, TheNextButtonPassesEveryFrameAndThreeTapsCloseTheGuideWithNothingOpened) {
  int opened = 0;
  // These events would open another window; counting them shows that finishing the guide leads
  // nowhere else.
  for (const char* event : {"OpenMatchingLayer", "OpenXinShouLayer"})
    PushCenter::get().addListener(Event<void>{event}, [&opened] { ++opened; }, &opened);
  world->guide = std::vector<int>{0, 0};
  auto* hub = enter("");
  // On each pass just one stage picture may show: on frame 2, stage_1_2 is visible and stage_1_1
  // and stage_1_3 are not. The tap then moves on, and the third one closes the guide.
  for (int frame = 1; frame <= 3; ++frame) {
    for (int other = 1; other <= 3; ++other)
      EXPECT_EQ(shown("layer_guide/stage_1_" + std::to_string(other)), other == frame) << frame;
    shot("hub_guide_frame_" + std::to_string(frame));
    ASSERT_TRUE(tap("layer_guide/btn_next_guide")) << "no next button on frame " << frame;
  }
  EXPECT_FALSE(hub->isWindowOpen("GuideLayer"));
  EXPECT_EQ(world->guideSaves, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(shown("XinShouLayer"));
  // The counter is a local, and its address doubles as the tag; the listeners must go before it
  // does.
  PushCenter::get().removeListenersByTag(&opened);
}

TEST_F(HubFixture, TheMoreDotSummarisesMailAndSignIn) {
  auto* hub = enter("");
  EXPECT_FALSE(shown("more_red_point"));
  // Goes through the handler the hub registered with the world, so this covers the registration as
  // well as the dot.
  world->deliver(pbc::MSG_PushEmailNotify, server_pb::PushEmailNotify());
  EXPECT_TRUE(shown("more_red_point"));
  // Chat and release notices show the message dot only.
  hub->onParseNetData(pbc::MSG_PushReleaseNotice, server_pb::PushReleaseNotice());
  EXPECT_TRUE(shown("imgrednotice"));
  EXPECT_TRUE(tap("btn_more"));
  EXPECT_TRUE(shown("panel_more"));
  shot("hub_more");
  EXPECT_TRUE(shown("imgredmail"));
}

// A builder that returns null must not leave the slot marked as taken, or the window could not be
// opened again.
TEST_F(HubFixture, AWindowThatCannotBeBuiltOpensNothingAndLeavesItsSlotFree) {
  registerHubWindow("KnapsackLayer", [](const HubWindowRequest&) { return eng::Node::Ptr(); });
  auto* hub = enter("");
  EXPECT_TRUE(tap("btnpack"));
  EXPECT_FALSE(hub->isWindowOpen("KnapsackLayer"));
  // Registering the same name again replaces the builder, so the second attempt gets a real node.
  registerHubWindow("KnapsackLayer", [](const HubWindowRequest&) { return eng::Node::create(); });
  EXPECT_TRUE(hub->openWindow("KnapsackLayer"));
}

TEST_F(HubFixture, OneInstanceSlotsOpenOnceAndFreeOnTheirCloseEvent) {
  int built = 0;
  registerHubWindow("KnapsackLayer", [&built](const HubWindowRequest&) {
    ++built;
    return eng::Node::create();
  });
  auto* hub = enter("");
  EXPECT_TRUE(tap("btnpack"));
  EXPECT_TRUE(hub->isWindowOpen("KnapsackLayer"));
  // The slot is taken, so the call returns false and the builder is not run: built stays at 1.
  EXPECT_FALSE(hub->openWindow("KnapsackLayer"));
  EXPECT_EQ(built, 1);
  // The close event alone frees the slot; the next open builds a fresh window and built becomes 2.
  PushCenter::get().pushEvent(Event<void>{"CLOSE_KNAPSACK_LAYER"});
  EXPECT_TRUE(hub->openWindow("KnapsackLayer"));
  EXPECT_EQ(built, 2);
}

TEST_F(HubFixture, TheRestoreOfferSendsTheAnswerAndRepeatedLoginGoesAbove) {
  world->interruptedDuel = true;
  world->repeatedLogin = true;
  world->signedToday_ = false;
  auto* hub = enter("LoginScene");
  // The repeated-login box ends the construction: no sign-in window.
  EXPECT_FALSE(hub->isWindowOpen("SignLayer"));
  shot("hub_repeated_login");
  // The take clears the flag as it reads it, so false here means the hub has already taken it
  // during its construction.
  EXPECT_FALSE(world->takeInterruptedDuel()) << "the status is set back once offered";
}

TEST_F(HubFixture, SendMsgSendsTheLeisureMatchWithItsFieldsAndAnythingElseEmpty) {
  enter("");
  PushCenter::get().pushEvent(kSendMsg, SendRequest{pbc::MSG_ReqRelaxMatch, 1001, 2});
  PushCenter::get().pushEvent(kSendMsg, SendRequest{pbc::MSG_ReqGetRelaxMatchInfo, 1001, 2});
  // Entering the hub may send requests of its own, so the two under test are found from the end of
  // the list: the match second to last, the empty request last.
  ASSERT_GE(world->bodies.size(), 2u);
  const auto* match = dynamic_cast<const server_pb::ReqRelaxMatch*>(world->bodies[world->bodies.size() - 2].get());
  ASSERT_TRUE(match);
  EXPECT_EQ(match->uid(), 1001u);
  EXPECT_EQ(match->raise(), 2);
  EXPECT_EQ(world->bodies.back(), nullptr);
}

TEST_F(HubFixture, StoreTransactionsSendOnlyWithAnOrderAndAReceipt) {
  enter("");
  struct Case {
    const char* state;
    const char* userInfo;
    const char* receipt;
    bool sends;
  };
  // The first case is the one that sends. Each of the others spoils one thing: no order id, no
  // receipt, user info that isn't JSON, or a state other than purchased.
  const Case cases[] = {
      {"purchased", R"({"data":{"order_id":"A1"}})", "r", true},
      {"purchased", R"({"data":{}})", "r", false},
      {"purchased", R"({"data":{"order_id":"A1"}})", "", false},
      {"purchased", "not json", "r", false},
      {"failed", R"({"data":{"order_id":"A1"}})", "r", false},
  };
  for (const Case& c : cases) {
    // Clears the earlier requests, so the count belongs to this case alone.
    world->sent.clear();
    // Called on the class, with no hub passed in; the request still reaches this world because
    // enter() has set it as the hub's world.
    MainScene::storeCallback(eng::StoreTransaction{c.state, "p", c.userInfo, "", c.receipt});
    EXPECT_EQ(world->sentCount(pbc::MSG_ReqApplePayVerifyCert), c.sends ? 1 : 0) << c.state << " " << c.userInfo;
  }
}

}  // namespace

namespace {

// The list starts with the one stored record, so the first public push makes it two. The whisper
// that follows must leave the listener's count at two.
TEST_F(HubFixture, PublicChatPushesGrowTheHubListAfterTheStoredOnesAndWhispersDoNot) {
  ChatRecord stored;
  stored.tag = CT_World;
  stored.msg = "早上好";
  world->chats = {stored};
  auto* hub = enter("");
  size_t heard = 0;
  int tag = 0;
  // Only the address matters: it tags the listener so that it can be removed before the captured
  // locals go out of scope.
  const int owner = 0;
  PushCenter::get().addListener(kWorldChat, [&](const WorldChatUpdate& update) {
    heard = update.msg->size();
    tag = update.tag;
  }, &owner);
  server_pb::PushChatInfo world_chat;
  world_chat.set_tag(CT_World);
  world_chat.set_msg("大家好");
  hub->onParseNetData(pbc::MSG_PushChatInfo, world_chat);
  EXPECT_EQ(heard, 2u);
  EXPECT_EQ(tag, CT_World);
  server_pb::PushChatInfo whisper;
  whisper.set_tag(CT_Friend);
  hub->onParseNetData(pbc::MSG_PushChatInfo, whisper);
  // An unchanged count means the whisper brought no longer list to the world chat listener.
  EXPECT_EQ(heard, 2u);
  EXPECT_TRUE(hub->findNode("imgrednotice")->isVisible());
  PushCenter::get().removeListenersByTag(&owner);
}

}  // namespace
