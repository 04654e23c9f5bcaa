/*
 * Writes lines to stderr and keeps the process-wide counters of errors and missing resources,
 * which the two report functions raise before logging. A parser for hex colours sits beside them.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

#include "engine/core/Types.h"

namespace eng {

namespace {
constexpr std::string_view kRule = "----------------------------------------";
}

void writeLog(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

Diagnostics& diagnostics() {
  static Diagnostics d;
  return d;
}

void reportMissing(std::string_view what, std::string_view name) {
  ++diagnostics().missing;
  log("missing {}: {}", what, name);
}

// The exception is rethrown here to reach its text; one not derived from std::exception is logged
// as an unknown error. The pointer must hold an exception.
void reportError(std::string_view where, const std::exception_ptr& error) {
  ++diagnostics().errors;
  std::string message = "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  writeLog(kRule);
  log("ERROR in {}: {}", where, message);
  writeLog(kRule);
}

bool parseColor(const char* text, Color4B& out) {
  if (!text || text[0] != '#') return false;
  const std::string_view hex(text + 1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha stays 255 with six digits: "#ff8000" gives 255, 128, 0, 255. The caller's colour is
  // written only once every digit has passed.
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace eng
