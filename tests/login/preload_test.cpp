#include <gtest/gtest.h>

#include "app/layer/login/PreloadQueue.h"

using namespace cardduel;

namespace {

TEST(Preload, TwelveStepsInOrderWithTheirProgress) {
  PreloadQueue queue;
  std::vector<int> shown;
  std::vector<pbc::MessageId> sent;
  auto first = queue.start();
  ASSERT_TRUE(first);
  sent.push_back(*first);
  for (const PreloadStep& step : preloadSteps()) {
    auto progress = queue.onMessage(step.reply);
    ASSERT_TRUE(progress);
    shown.push_back(*progress);
    auto next = queue.afterPause();
    if (next.what == PreloadQueue::Next::Send) sent.push_back(next.request);
    else EXPECT_EQ(next.what, PreloadQueue::Next::EnterHub);
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 11, 22, 30, 35, 38, 63, 64, 65, 87, 89, 100}));
  EXPECT_EQ(sent.size(), 12u);
  EXPECT_EQ(sent[0], pbc::MSG_ReqNoviceGuide);
  EXPECT_EQ(sent[1], pbc::MSG_ReqGetUserInfo);
  EXPECT_EQ(sent[2], pbc::MSG_ReqGetUserKaku) << "the owned cards follow the profile that brings the uid";
  EXPECT_EQ(preloadSteps()[3].reply, pbc::MSG_PushEffectCard);
  EXPECT_TRUE(queue.finished());
  EXPECT_EQ(queue.afterPause().what, PreloadQueue::Next::Wait) << "the hub is entered once";
}

TEST(Preload, MessagesOutOfTurnMoveNothing) {
  PreloadQueue queue;
  EXPECT_FALSE(queue.onMessage(pbc::MSG_PushEffectCard)) << "nothing moves before the preload starts";
  EXPECT_EQ(queue.afterPause().what, PreloadQueue::Next::Wait);
  queue.start();
  EXPECT_FALSE(queue.start()) << "a second start sends nothing";
  EXPECT_FALSE(queue.onMessage(pbc::MSG_PushEffectCard)) << "a later step's reply does not skip ahead";
  EXPECT_FALSE(queue.onMessage(pbc::MSG_RspHeartBeat));
  EXPECT_EQ(queue.onMessage(pbc::MSG_RspNoviceGuide), 5);
  EXPECT_FALSE(queue.onMessage(pbc::MSG_RspNoviceGuide)) << "a repeated reply during the pause moves nothing";
  auto next = queue.afterPause();
  EXPECT_EQ(next.request, pbc::MSG_ReqGetUserInfo);
  EXPECT_EQ(queue.afterPause().what, PreloadQueue::Next::Wait) << "one request per reply";
}

}  // namespace
