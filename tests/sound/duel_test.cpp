// The duel scene hears every duel message with absent, extreme and odd values, between random
// touches: it plays or drops each one and stays the running scene.
#include <chrono>

#include "Mutator.h"
#include "RandomMessage.h"
#include "app/battle/DuelLink.h"
#include "app/scenes/BattleScene.h"
#include "engine/core/Log.h"
#include "hub/HubFixture.h"

using namespace cardduel;

namespace {

// Takes the place of the server connection: what is sent goes nowhere, and the registered receiver
// is kept so that the test can call it with messages of its own.
struct SilentLink : DuelLink {
  std::function<void(DuelReply)> receiver;
  void send(const google::protobuf::Message&) override {}
  void setReceiver(std::function<void(DuelReply)> r) override { receiver = std::move(r); }
};

class Duel : public HubFixture {
 protected:
  // The link sits in a global slot, so it is taken out before the base class clears up and no
  // later test starts with it.
  void TearDown() override {
    setDuelLink(nullptr);
    HubFixture::TearDown();
  }
};

TEST_F(Duel, EveryDuelMessageWithOddValuesPlaysOrIsDropped) {
  std::vector<pbc::MessageId> ids;
  for (pbc::MessageId id = 0; id < 10000; ++id)
    if (pbc::createMessage(pbc::Direction::toClient, id)) ids.push_back(id);
  // The rounds pick from ids by random index, so a list that came out empty has to end the test
  // here.
  ASSERT_GT(ids.size(), 20u);
  sound::Mutator m(sound::seed() + 20);
  const long n = sound::rounds(600);
  const auto start = std::chrono::steady_clock::now();
  // The counter is shared by the whole process; only the growth from here on belongs to this run.
  const long errorsBefore = eng::diagnostics().errors;
  auto link = std::make_shared<SilentLink>();
  for (long round = 0; round < n; ++round) {
    sound::beat();
    // Round 0 matches too, so a scene is up before the first message. With 600 rounds, fresh
    // scenes start at 0, 200 and 400.
    if (round % 200 == 0) {
      setDuelLink(link);
      DuelEntry entry;
      entry.me.nickName = "星野旅人";
      entry.rival.nickName = "荒原斗士";
      eng::Director::get().replaceScene(std::make_shared<BattleScene>(entry));
      step(0.2);
    }
    const pbc::MessageId id = ids[m.below(ids.size())];
    std::shared_ptr<google::protobuf::Message> message = pbc::createMessage(pbc::Direction::toClient, id);
    if (m.chance(90)) sound::fillMessage(*message, m);
    // The receiver stays empty until one is registered. An exception thrown while a message is
    // handled is caught and counted, so it does not end the run.
    if (link->receiver) eng::guarded("duel reply", [&] { link->receiver(DuelReply{id, message}); });
    if (m.chance(20)) {
      const eng::Canvas& canvas = eng::Director::get().canvas();
      const eng::Vec2 at{static_cast<float>(m.below(static_cast<std::size_t>(canvas.width))),
                         static_cast<float>(m.below(static_cast<std::size_t>(canvas.height)))};
      eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
      eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
    }
    // The long step gives timers time to run out; the short one lets the next message arrive while
    // the last is still playing.
    step(m.chance(10) ? 2.0 : 0.1);
    ASSERT_TRUE(eng::Director::get().runningScene());
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("[sound] duel: %ld messages of %zu ids, %lld ms, %ld caught errors\n", n, ids.size(),
              static_cast<long long>(ms.count()), eng::diagnostics().errors - errorsBefore);
}

}  // namespace
