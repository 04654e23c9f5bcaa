/*
 * Pins how the event hub registers, orders and removes listeners, above all when they change the
 * hub in the middle of a push. A push works on the listeners registered when it starts: removals
 * and additions take effect from the next push, except that a removed listener whose owner has
 * died is skipped. The hub is one shared instance, and the tests record calls in a list whose
 * order is part of the result.
 */
#include <gtest/gtest.h>

#include "app/utils/PushCenter.h"

using namespace cardduel;

namespace {

class PushCenterTest : public ::testing::Test {
 protected:
  // Cleared before and after each test, because the listeners capture test data that would no
  // longer exist when a later test pushes.
  void SetUp() override { hub.removeAllListeners(); }
  void TearDown() override { hub.removeAllListeners(); }
  PushCenter& hub = PushCenter::get();
  const Event<int> number{"Number"};
  const Event<void> ping{"Ping"};
  // Their addresses identify the owners of registrations; the values play no part.
  int a = 0, b = 0, c = 0;  // tags
  std::vector<std::string> calls;
};

TEST_F(PushCenterTest, OneEntryPerTagAndKeyTheFirstStays) {
  hub.addListener(ping, [&] { calls.push_back("first"); }, &a);
  // The same tag and key are already registered, so this listener is refused and does not replace
  // the first.
  hub.addListener(ping, [&] { calls.push_back("second"); }, &a);
  hub.pushEvent(ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(PushCenterTest, SameFunctionUnderTwoTagsRunsTwiceInOrder) {
  auto fn = [&](const int& v) { calls.push_back(std::to_string(v)); };
  hub.addListener(number, fn, &a);
  hub.addListener(number, fn, &b);
  hub.pushEvent(number, 7);
  // Different tags make separate entries even for the same function, and they run in the order of
  // registration.
  EXPECT_EQ(calls, (std::vector<std::string>{"7", "7"}));
}

TEST_F(PushCenterTest, RemovalDuringAPushTakesEffectFromTheNextPush) {
  hub.addListener(ping, [&] { calls.push_back("a"); hub.removeListenersByTag(&b); }, &a);
  hub.addListener(ping, [&] { calls.push_back("b"); }, &b);
  hub.pushEvent(ping);
  hub.pushEvent(ping);
  // In the first push b still runs after its removal; the second push reaches a alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(PushCenterTest, ClearingTheHubFromAListenerStillRunsTheRestOfThatPush) {
  hub.addListener(ping, [&] { calls.push_back("a"); hub.removeAllListeners(); }, &a);
  hub.addListener(ping, [&] { calls.push_back("b"); }, &b);
  hub.pushEvent(ping);
  hub.pushEvent(ping);
  // The running push is unaffected by the clearing, and the second one finds no listeners.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PushCenterTest, AListenerAddedDuringAPushRunsFromTheNextOne) {
  hub.addListener(ping, [&] {
    calls.push_back("a");
    hub.addListener(ping, [&] { calls.push_back("late"); }, &b);
  }, &a);
  hub.pushEvent(ping);
  hub.pushEvent(ping);
  // The first push adds the late listener without running it. The second runs it after a, whose
  // repeated registration is refused.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(PushCenterTest, ARemovedListenerWhoseOwnerDiedIsSkipped) {
  auto owner = std::make_shared<int>(0);
  // A weak pointer, so the registration can tell that the owner is gone without keeping it alive.
  std::weak_ptr<const void> alive = owner;
  hub.addListener(ping, [&] { calls.push_back("a"); owner.reset(); hub.removeListenersByTag(&b); }, &a);
  hub.addListener(ping, [&] { calls.push_back("b"); }, &b, alive);
  hub.pushEvent(ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(PushCenterTest, RemovingOneRegistrationByItsIdLeavesTheOwnersOthers) {
  const auto first = hub.addListener(ping, [&] { calls.push_back("ping"); }, &a);
  const auto second = hub.addListener(number, [&](const int&) { calls.push_back("number"); }, &a);
  // Id 0 means that nothing was registered, and removing 0 or an id already gone does nothing.
  // Callers can therefore remove without checking.
  EXPECT_EQ(hub.addListener(ping, [&] { calls.push_back("again"); }, &a), 0u);  // not registered
  EXPECT_NE(first, second);
  hub.removeListener(first);
  hub.removeListener(first);  // already gone
  hub.removeListener(0);
  hub.pushEvent(ping);
  hub.pushEvent(number, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"number"}));
  EXPECT_EQ(hub.listenerCount(ping.key), 0u);
}

TEST_F(PushCenterTest, AListenerRemovedByIdDuringAPushRunsInThatPushIfItsOwnerLives) {
  auto owner = std::make_shared<int>(0);
  // Declared ahead of the first listener, which captures them by reference and reads them during
  // the push, after both ids have been assigned.
  PushCenter::ListenerId later = 0, dead = 0;
  hub.addListener(ping, [&] {
    calls.push_back("a");
    hub.removeListener(later);
    hub.removeListener(dead);
    owner.reset();
  }, &a);
  // Registered without an owner to watch, so it still runs in the push that removes it; dead has
  // an expired owner by then and is skipped.
  later = hub.addListener(ping, [&] { calls.push_back("later"); }, &b);
  dead = hub.addListener(ping, [&] { calls.push_back("dead"); }, &c, std::weak_ptr<const void>(owner));
  hub.pushEvent(ping);
  hub.pushEvent(ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "later", "a"}));
}

TEST_F(PushCenterTest, NumericAndTextKeysDiffer) {
  const Event<int> byId{10040};
  const Event<int> byText{"10040"};
  hub.addListener(byText, [&](const int&) { calls.push_back("text"); }, &a);
  hub.pushEvent(byId, 1);
  // The number 10040 and the text "10040" are separate keys, so a listener for one does not hear
  // the other.
  EXPECT_TRUE(calls.empty());
  hub.pushEvent(byText, 1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PushCenterTest, RemovingByTagDropsEmptiedKeysOnly) {
  const Event<void> other{"Other"};
  hub.addListener(ping, [] {}, &a);
  hub.addListener(other, [] {}, &a);
  hub.addListener(other, [] {}, &b);
  // A tag without registrations removes nothing.
  hub.removeListenersByTag(&c);
  EXPECT_EQ(hub.listenerCount(ping.key), 1u);
  hub.removeListenersByTag(&a);
  EXPECT_EQ(hub.listenerCount(ping.key), 0u);
  // The key other still has the listener of b, so it stays while ping is emptied.
  EXPECT_EQ(hub.listenerCount(other.key), 1u);
}

TEST_F(PushCenterTest, MissingTagsAreProgrammingErrors) {
  // A null tag is refused when adding and when removing, whereas a push that nobody listens to is
  // ordinary.
  EXPECT_THROW(hub.addListener(ping, [] {}, nullptr), std::logic_error);
  EXPECT_THROW(hub.removeListenersByTag(nullptr), std::logic_error);
  EXPECT_NO_THROW(hub.pushEvent(Event<void>{"nobody"}));
}

TEST_F(PushCenterTest, AFailingListenerEndsThePush) {
  hub.addListener(ping, [] { throw std::runtime_error("boom"); }, &a);
  hub.addListener(ping, [&] { calls.push_back("b"); }, &b);
  // The exception reaches the caller of pushEvent, and the listeners after the failing one are not
  // run.
  EXPECT_THROW(hub.pushEvent(ping), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
