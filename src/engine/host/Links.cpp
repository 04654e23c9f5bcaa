/*
 * Decides which addresses may leave the game and starts the desktop's opener on them.
 * openWithSystem does no checking itself, so an address must go through isOpenableLink first.
 */
#include "engine/host/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <thread>

extern char** environ;

namespace eng {

namespace {

// The Alipay scan link carries a payment's QR code into the Alipay app.
constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "alipays", "alipay"};
constexpr const char* kOpener = "xdg-open";

bool isSafeCharacter(char c) {
  // Unsigned, so that the high bytes of UTF-8 text compare as above 0x20 and not as negative.
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u != 0x7f;
}

}  // namespace

std::string_view linkScheme(std::string_view url) {
  const size_t colon = url.find(':');
  return colon == std::string_view::npos ? std::string_view{} : url.substr(0, colon);
}

bool isOpenableLink(std::string_view url) {
  const std::string_view scheme = linkScheme(url);
  // Needs :// right after the scheme, so mailto:x is refused.
  if (scheme.empty() || url.substr(scheme.size()).rfind("://", 0) != 0) return false;
  std::string lower(scheme);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(kSchemes.begin(), kSchemes.end(), lower) == kSchemes.end()) return false;
  if (url.size() == scheme.size() + 3) return false;
  return std::all_of(url.begin(), url.end(), isSafeCharacter);
}

bool openWithSystem(std::string_view url) {
  // A string_view need not end in a zero byte, which argv requires.
  const std::string address(url);
  const char* argv[] = {kOpener, address.c_str(), nullptr};
  pid_t pid = 0;
  // Success means the opener was started, not that it opened the page.
  if (posix_spawnp(&pid, kOpener, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
  // The opener's exit is collected aside, so that it leaves no zombie behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace eng
