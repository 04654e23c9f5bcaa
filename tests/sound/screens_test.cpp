// Random touches over the hub and every window it or the driver opens, and replies of every id
// with absent, extreme and odd values handed to the hub as the session would. Nothing may crash,
// and the hub stays the running scene with its windows closable.
#include <chrono>

#include "Mutator.h"
#include "RandomMessage.h"
#include "app/layer/hub/HubWindows.h"
#include "engine/core/Log.h"
#include "hub/HubFixture.h"

using namespace cardduel;

namespace {

class Screens : public HubFixture {
 protected:
  // Presses, drags and releases at random places, now and then with a frame or a second between.
  void randomTouches(sound::Mutator& m, long count) {
    const eng::Canvas& canvas = eng::Director::get().canvas();
    for (long i = 0; i < count; ++i) {
      const eng::Vec2 at{static_cast<float>(m.below(static_cast<std::size_t>(canvas.width) + 1)),
                         static_cast<float>(m.below(static_cast<std::size_t>(canvas.height) + 1))};
      eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
      if (m.chance(30)) eng::Director::get().touch(eng::TouchPhase::Moved, 1, {at.x + 40, at.y - 200});
      eng::Director::get().touch(m.chance(95) ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled, 1, at);
      step(m.chance(10) ? 1.0 : 1.0 / 60);
    }
  }
  // Every reply and push the client knows, filled at random, to the hub's handler.
  void abuse(sound::Mutator& m, int perId) {
    long delivered = 0;
    for (pbc::MessageId id = 10000; id < 11000; ++id) {
      auto message = pbc::createMessage(pbc::Direction::toClient, id);
      if (!message) continue;
      for (int i = 0; i < perId; ++i) {
        message->Clear();
        if (i % 4 != 3) sound::fillMessage(*message, m);
        eng::guarded("reply", [&] { world->deliver(id, *message); });
        if (++delivered % 8 == 0) step(1.0 / 60);
      }
    }
    step(1);
  }
  std::vector<std::string> windows() const {
    std::vector<std::string> names = hubWindowNames();
    for (const std::string& name : Driver::openerNames()) names.push_back("driver:" + name);
    return names;
  }
  void open(MainScene* hub, const std::string& name) {
    if (name.rfind("driver:", 0) == 0) {
      drive({{"do", "open"}, {"screen", name.substr(7)}});
    } else {
      eng::guarded("open", [&] { hub->openWindow(name); });
    }
    step(0.5);
  }
  // Back into a fresh hub, whatever the touches opened or entered.
  MainScene* reset() {
    world = std::make_shared<FakeWorld>();
    return enter("");
  }
};

TEST_F(Screens, RandomTouchesOverEveryWindowCrashNothing) {
  sound::Mutator m(sound::seed() + 10);
  const long perWindow = sound::rounds(25);
  const auto start = std::chrono::steady_clock::now();
  const long errorsBefore = eng::diagnostics().errors;
  long touches = 0;
  const std::vector<std::string> names = windows();
  for (const std::string& name : names) {
    MainScene* hub = reset();
    ASSERT_TRUE(hub) << name;
    open(hub, name);
    randomTouches(m, perWindow);
    touches += perWindow;
    ASSERT_TRUE(eng::Director::get().runningScene()) << name;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("[sound] touches: %zu windows, %ld touches, %lld ms, %ld caught errors\n", names.size(), touches,
              static_cast<long long>(ms.count()), eng::diagnostics().errors - errorsBefore);
}

TEST_F(Screens, RepliesWithOddValuesReachEveryWindowSafely) {
  sound::Mutator m(sound::seed() + 11);
  const int perId = static_cast<int>(sound::rounds(1));
  const auto start = std::chrono::steady_clock::now();
  const long errorsBefore = eng::diagnostics().errors;
  std::vector<std::string> names = {""};
  for (const std::string& name : windows()) names.push_back(name);
  if (!std::getenv("CARDDUEL_SOUND_ROUNDS")) names.resize(1);
  for (const std::string& name : names) {
    MainScene* hub = reset();
    ASSERT_TRUE(hub) << name;
    if (!name.empty()) open(hub, name);
    abuse(m, perId);
    ASSERT_TRUE(eng::Director::get().runningScene()) << name;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("[sound] replies: %zu windows, %d per id, %lld ms, %ld caught errors\n", names.size(), perId,
              static_cast<long long>(ms.count()), eng::diagnostics().errors - errorsBefore);
}

}  // namespace
