// Random touches over every screen: the hub and every window it or the driver opens by name, the
// login, the duel and both tutorials. And replies of every id with absent, extreme and odd values,
// handed to the hub as the session would and to each window's own listeners: which replies a
// window hears is read from what it registered once open, so a new window is covered as it comes.
// Nothing may crash, and a scene stays running.
#include <chrono>
#include <map>

#include "Mutator.h"
#include "RandomMessage.h"
#include "app/battle/DuelLink.h"
#include "app/layer/hub/HubWindows.h"
#include "app/scenes/BattleScene.h"
#include "engine/core/Log.h"
#include "hub/HubFixture.h"

using namespace cardduel;

namespace {

struct SilentLink : DuelLink {
  void send(const google::protobuf::Message&) override {}
  void setReceiver(std::function<void(DuelReply)>) override {}
};

// Every reply and push the client can read, with the two keys a window may hear it under.
struct HeardReply {
  pbc::MessageId id;
  EventKey byId;
  EventKey byName;
};

Event<google::protobuf::Message> eventOf(const EventKey& key) {
  if (const auto* text = std::get_if<std::string>(&key)) return Event<google::protobuf::Message>(*text);
  return Event<google::protobuf::Message>(std::get<long long>(key));
}

std::vector<HeardReply> everyReply() {
  std::vector<HeardReply> replies;
  for (pbc::MessageId id = 10000; id < 11000; ++id) {
    if (!pbc::createMessage(pbc::Direction::toClient, id)) continue;
    replies.push_back({id, EventKey(static_cast<long long>(id)),
                       EventKey("MSG_" + std::string(pbc::messageName(pbc::Direction::toClient, id)))});
  }
  return replies;
}

// Pushes a reply to the listeners of `key`; false when they take another payload than a message
// (the relay turns some replies into payloads of their own under the same key).
bool pushAsMessage(const EventKey& key, const google::protobuf::Message& message) {
  try {
    PushCenter::get().pushEvent(eventOf(key), message);
  } catch (const std::logic_error& e) {
    if (std::string_view(e.what()) == "event payload type differs from the listener's") return false;
    eng::reportError("heard", std::current_exception());
  } catch (...) {
    eng::reportError("heard", std::current_exception());
  }
  return true;
}

class Screens : public HubFixture {
 protected:
  void TearDown() override {
    setDuelLink(nullptr);
    HubFixture::TearDown();
  }
  // Presses, drags and releases at random places, now and then with a second between.
  void randomTouches(sound::Mutator& m, long count) {
    const eng::Canvas& canvas = eng::Director::get().canvas();
    for (long i = 0; i < count; ++i) {
      sound::beat();
      const eng::Vec2 at{static_cast<float>(m.below(static_cast<std::size_t>(canvas.width) + 1)),
                         static_cast<float>(m.below(static_cast<std::size_t>(canvas.height) + 1))};
      eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
      if (m.chance(30)) eng::Director::get().touch(eng::TouchPhase::Moved, 1, {at.x + 40, at.y - 200});
      eng::Director::get().touch(m.chance(95) ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled, 1, at);
      if (m.chance(3)) eng::Director::get().pressBack();
      step(m.chance(4) ? 1.0 : 1.0 / 60);
    }
  }
  // Every reply the client knows, filled at random, to the hub's handler.
  void abuse(sound::Mutator& m, int perId) {
    long delivered = 0;
    for (const HeardReply& reply : everyReply()) {
      auto message = pbc::createMessage(pbc::Direction::toClient, reply.id);
      for (int i = 0; i < perId; ++i) {
        sound::beat();
        message->Clear();
        if (i % 4 != 3) sound::fillMessage(*message, m);
        eng::guarded("reply", [&] { world->deliver(reply.id, *message); });
        if (++delivered % 8 == 0) step(1.0 / 60);
      }
    }
    step(1);
  }
  // The hub's windows by name, the driver's openers, and the scenes beside the hub.
  static std::vector<std::string> screens() {
    std::vector<std::string> names = {""};
    for (const std::string& name : hubWindowNames()) names.push_back(name);
    for (const std::string& name : Driver::openerNames()) names.push_back("driver:" + name);
    for (const char* scene : {"LoginScene", "LocalBattleScene1", "LocalBattleScene2", "BattleScene"})
      names.push_back(std::string("scene:") + scene);
    return names;
  }
  // Opens a screen on a fresh hub, whatever the touches before opened or entered.
  void open(const std::string& name) {
    world = std::make_shared<FakeWorld>();
    MainScene* hub = enter("");
    ASSERT_TRUE(hub) << name;
    if (name.rfind("driver:", 0) == 0) {
      drive({{"do", "open"}, {"screen", name.substr(7)}});
    } else if (name == "scene:BattleScene") {
      setDuelLink(std::make_shared<SilentLink>());
      DuelEntry entry;
      entry.backScene = "MainScene";
      entry.me.nickName = "星野旅人";
      entry.rival.nickName = "荒原斗士";
      eng::Director::get().replaceScene(std::make_shared<BattleScene>(entry));
    } else if (name.rfind("scene:", 0) == 0) {
      App::get().enterScene(name.substr(6), {});
    } else if (!name.empty()) {
      eng::guarded("open", [&] {
        try {
          hub->openWindow(name);
        } catch (const std::logic_error& e) {
          // A window the hub keeps no slot for opens from another one; here on the hub, bare.
          if (!std::string_view(e.what()).starts_with("the hub has no slot")) throw;
          if (auto window = makeHubWindow(name, {})) hub->addChild(window, 100);
        }
      });
    }
    step(1);
  }
};

TEST_F(Screens, RandomTouchesOverEveryScreenCrashNothing) {
  sound::Mutator m(sound::seed() + 10);
  const long perScreen = sound::rounds(20);
  const auto start = std::chrono::steady_clock::now();
  const long errorsBefore = eng::diagnostics().errors;
  long touches = 0;
  const std::vector<std::string> names = screens();
  for (const std::string& name : names) {
    open(name);
    randomTouches(m, perScreen);
    touches += perScreen;
    ASSERT_TRUE(eng::Director::get().runningScene()) << "after touches on " << name;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("[sound] touches: %zu screens, %ld touches, %lld ms, %ld caught errors\n", names.size(), touches,
              static_cast<long long>(ms.count()), eng::diagnostics().errors - errorsBefore);
}

// Each window hears the replies it listens to, filled at random, straight from the event hub and
// through the hub's relay; the long run also hands every other reply to the hub with it open.
TEST_F(Screens, EveryWindowHearsItsRepliesWithOddValues) {
  sound::Mutator m(sound::seed() + 11);
  const int perId = static_cast<int>(sound::rounds(6));
  const bool longRun = std::getenv("CARDDUEL_SOUND_ROUNDS") != nullptr;
  const auto start = std::chrono::steady_clock::now();
  const long errorsBefore = eng::diagnostics().errors;
  const std::vector<HeardReply> replies = everyReply();
  // What the bare hub hears, so that a window's own listeners stand out.
  open("");
  std::map<EventKey, std::size_t> hubHears;
  for (const HeardReply& reply : replies)
    for (const EventKey& key : {reply.byId, reply.byName}) hubHears[key] = PushCenter::get().listenerCount(key);
  abuse(m, longRun ? perId : 1);
  std::size_t windows = 0, heard = 0;
  for (const std::string& name : screens()) {
    if (name.empty() || name.rfind("scene:", 0) == 0) continue;
    open(name);
    ++windows;
    for (const HeardReply& reply : replies) {
      for (const EventKey& key : {reply.byId, reply.byName}) {
        if (PushCenter::get().listenerCount(key) <= hubHears[key]) continue;
        ++heard;
        auto message = pbc::createMessage(pbc::Direction::toClient, reply.id);
        for (int i = 0; i < perId; ++i) {
          sound::beat();
          message->Clear();
          if (i % 4 != 3) sound::fillMessage(*message, m);
          if (!pushAsMessage(key, *message)) break;
          eng::guarded("reply", [&] { world->deliver(reply.id, *message); });
          step(m.chance(20) ? 0.5 : 1.0 / 60);
        }
      }
    }
    if (longRun) abuse(m, perId);
    ASSERT_TRUE(eng::Director::get().runningScene()) << name;
  }
  EXPECT_GT(heard, 10u) << "the windows' listeners were not found";
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("[sound] replies: %zu windows, %zu replies heard by a window, %d per id, %lld ms, %ld caught errors\n",
              windows, heard, perId, static_cast<long long>(ms.count()), eng::diagnostics().errors - errorsBefore);
}

}  // namespace
