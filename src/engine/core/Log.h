// Console output and the counters of caught errors and missing resources.
#pragma once

#include <fmt/format.h>

#include <exception>
#include <string_view>

namespace eng {

void writeLog(std::string_view line);

template <class... A>
void log(fmt::format_string<A...> f, A&&... args) {
  writeLog(fmt::format(f, std::forward<A>(args)...));
}

// What the driver's `stats` reports. A test fails when these differ from what it expects.
struct Diagnostics {
  long errors = 0;   // programming errors caught at a dispatch point
  long missing = 0;  // resources asked for and not found
};
Diagnostics& diagnostics();

// Logs a resource that was asked for and not found, and counts it.
void reportMissing(std::string_view what, std::string_view name);

// Logs an exception caught where a touch, timer, action or message was dispatched, and counts it.
void reportError(std::string_view where, const std::exception_ptr& error);

// Runs `fn`, catching and reporting anything it throws. The game goes on.
template <class F>
void guarded(std::string_view where, F&& fn) {
  try {
    fn();
  } catch (...) {
    reportError(where, std::current_exception());
  }
}

}  // namespace eng
