// The wall clock of the server, injected so that tests can move days forward.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace cardduel::server {

// Seconds since the epoch.
using Clock = std::function<std::int64_t()>;

inline std::int64_t systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

inline constexpr std::int64_t kSecondsPerDay = 86400;

// Whole days since the epoch (UTC), the unit of sign-in cycles.
inline std::int64_t dayNumber(std::int64_t seconds) { return seconds / kSecondsPerDay; }

}  // namespace cardduel::server
