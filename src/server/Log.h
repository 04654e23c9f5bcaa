// The server's console: one line per event, whole lines even when threads write at once.
#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace cardduel::server {

void writeLogLine(std::string_view line);

template <class... Args>
void logLine(fmt::format_string<Args...> format, Args&&... args) {
  writeLogLine(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace cardduel::server
