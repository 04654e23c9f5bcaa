// Every soundness test is bounded in time: a test that makes no progress for a while is a hang,
// and ends the program with the test's name and the seed, so that the same run can be made again.
// Harness loops call sound::beat() once a round; a test that never beats is bounded from its start.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "Mutator.h"

namespace sound {

namespace {

using Clock = std::chrono::steady_clock;

// Seconds without a beat that count as a hang; CARDDUEL_SOUND_HANG overrides them.
long hangSeconds() {
  const char* value = std::getenv("CARDDUEL_SOUND_HANG");
  const long asked = value ? std::strtol(value, nullptr, 10) : 0;
  return asked > 0 ? asked : 180;
}

class Watchdog {
 public:
  static Watchdog& get() {
    static Watchdog* dog = new Watchdog;  // never freed: its thread looks at it to the very end
    return *dog;
  }
  void beat() { last_ = Clock::now().time_since_epoch().count(); }
  void started(const ::testing::TestInfo& test) {
    {
      std::lock_guard lock(mutex_);
      name_ = std::string(test.test_suite_name()) + "." + test.name();
    }
    beat();
    running_ = true;
  }
  void ended() { running_ = false; }

 private:
  Watchdog() : limit_(hangSeconds()) {
    std::thread([this] { watch(); }).detach();
  }
  void watch() {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (!running_) continue;
      const auto quiet = Clock::now() - Clock::time_point(Clock::duration(last_.load()));
      if (quiet < std::chrono::seconds(limit_)) continue;
      std::lock_guard lock(mutex_);
      std::fprintf(stderr, "\n[sound] HANG: %s made no progress for %ld s (CARDDUEL_SOUND_SEED=%u%s%s)\n", name_.c_str(),
                   limit_, seed(), std::getenv("CARDDUEL_SOUND_ROUNDS") ? " CARDDUEL_SOUND_ROUNDS=" : "",
                   std::getenv("CARDDUEL_SOUND_ROUNDS") ? std::getenv("CARDDUEL_SOUND_ROUNDS") : "");
      std::fflush(stderr);
      std::_Exit(3);
    }
  }

  const long limit_;
  std::atomic<Clock::rep> last_{0};
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::string name_;
};

// Tells the watchdog which test runs; gtest owns it.
struct WatchedTests : ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override { Watchdog::get().started(test); }
  void OnTestEnd(const ::testing::TestInfo&) override { Watchdog::get().ended(); }
};

// Installed before the tests run, through a global environment (gtest's own main runs them).
struct InstallWatchdog : ::testing::Environment {
  void SetUp() override { ::testing::UnitTest::GetInstance()->listeners().Append(new WatchedTests); }
};
[[maybe_unused]] ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new InstallWatchdog);

}  // namespace

void beat() { Watchdog::get().beat(); }

}  // namespace sound
