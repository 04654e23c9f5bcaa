// How every program of the project ends on SIGTERM or SIGINT: within a second, with the child
// processes it started. Ending between any two steps loses nothing written: the stores are SQLite
// files whose transactions commit or roll back whole, and files are replaced by atomic renames.
#pragma once

#include <sys/types.h>

#include <functional>

namespace proc {

// Installs the handlers; called first thing in main. From then on a termination or interrupt
// signal ends the program at once with the status 128 + signal, unless an OrderlyStop is in place.
// Adopted children are sent SIGTERM first and waited for (SIGKILL for any still there after half a
// second).
void endOnSignals();

// While one lives, the first signal runs `stop` on a thread of its own, and the program has
// kGraceMs to return from main by itself; a second signal, or the grace running out, ends it at
// once as above. The destructor waits for a `stop` that is running.
class OrderlyStop {
 public:
  explicit OrderlyStop(std::function<void()> stop);
  ~OrderlyStop();
  OrderlyStop(const OrderlyStop&) = delete;
  OrderlyStop& operator=(const OrderlyStop&) = delete;
};
inline constexpr int kGraceMs = 1000;

// A child process that ends with this one when a signal ends it. Release it before reaping it.
void adoptChild(pid_t child);
void releaseChild(pid_t child);

}  // namespace proc
