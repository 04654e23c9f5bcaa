/*
 * Breaks a moment into UTC calendar fields with gmtime_r and lets strftime write them; a text that
 * does not fit the 64-byte buffer comes out empty.
 */
#include "server/ClockText.h"

#include <ctime>

namespace cardduel::server {

namespace {

std::tm utcParts(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  return parts;
}

}  // namespace

std::string clockText(std::int64_t seconds, const char* format) {
  const std::tm parts = utcParts(seconds);
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, length);
}

}  // namespace cardduel::server
