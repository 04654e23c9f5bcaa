#include "process/Signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace proc {

namespace {

constexpr int kChildGraceMs = 500;
constexpr int kSignals[] = {SIGTERM, SIGINT};

// Everything the handler touches is a lock-free atomic or a plain file descriptor.
std::array<std::atomic<pid_t>, 64> children{};
std::atomic<int> received{0};
std::atomic<bool> orderly{false};
pid_t owner = 0;                    // a forked copy of this process leaves the children to the original
int wakeRead = -1, wakeWrite = -1;  // the handler wakes the orderly stop's watcher through a pipe

std::mutex stopMutex;
std::function<void()> stopAction;

long millisecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

// Only async-signal-safe calls from here to endNow: both run inside the handler.
void endChildren() {
  for (auto& child : children)
    if (const pid_t pid = child.load(); pid > 0) kill(pid, SIGTERM);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    bool running = false;
    for (auto& child : children) {
      const pid_t pid = child.load();
      if (pid <= 0) continue;
      if (waitpid(pid, nullptr, WNOHANG) == 0) running = true;
      else child.store(0);  // reaped, or not a child of ours any more
    }
    if (!running || millisecondsSince(start) >= kChildGraceMs) break;
    timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
  for (auto& child : children) {
    if (const pid_t pid = child.exchange(0); pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
}

[[noreturn]] void endNow(int signal) {
  if (getpid() == owner) endChildren();
  _exit(128 + signal);
}

void onSignal(int signal) {
  int none = 0;
  if (received.compare_exchange_strong(none, signal) && orderly.load()) {
    const int saved = errno;
    const char wake = 1;
    if (write(wakeWrite, &wake, 1) == 1) {
      errno = saved;
      return;
    }
  }
  endNow(signal);
}

// Runs the orderly stop on a thread of its own and ends the program when the grace runs out, even
// if the stop never returns.
void watch() {
  char wake = 0;
  while (read(wakeRead, &wake, 1) < 0 && errno == EINTR) {
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMs);
  std::thread([] {
    std::lock_guard lock(stopMutex);
    if (stopAction) stopAction();
  }).detach();
  std::this_thread::sleep_until(deadline);
  endNow(received.load());
}

}  // namespace

void endOnSignals() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    owner = getpid();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      wakeRead = ends[0];
      wakeWrite = ends[1];
      // The watcher takes no signal itself; it is started with all of them blocked.
      sigset_t all, before;
      sigfillset(&all);
      pthread_sigmask(SIG_SETMASK, &all, &before);
      std::thread(watch).detach();
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    // A parent may have started this program with them blocked: the mask passes through exec.
    sigset_t ours;
    sigemptyset(&ours);
    for (const int signal : kSignals) sigaddset(&ours, signal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    action.sa_mask = ours;
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
    pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
  });
}

OrderlyStop::OrderlyStop(std::function<void()> stop) {
  std::lock_guard lock(stopMutex);
  stopAction = std::move(stop);
  orderly = wakeWrite >= 0;
}

OrderlyStop::~OrderlyStop() {
  std::lock_guard lock(stopMutex);
  orderly = false;
  stopAction = nullptr;
}

void adoptChild(pid_t child) {
  for (auto& slot : children) {
    pid_t none = 0;
    if (slot.compare_exchange_strong(none, child)) return;
  }
}

void releaseChild(pid_t child) {
  for (auto& slot : children) {
    pid_t same = child;
    if (slot.compare_exchange_strong(same, 0)) return;
  }
}

}  // namespace proc
