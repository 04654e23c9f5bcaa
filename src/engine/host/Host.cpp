/*
 * Holds the process's one current host and builds hosts by kind. host() makes a desktop one when
 * none is installed. installHost destroys the host it replaces, so a reference taken earlier from
 * host() must not be kept across it.
 */
#include "engine/host/Host.h"

#include <sys/utsname.h>

#include "engine/host/PhoneHost.h"

namespace eng {

namespace {
std::unique_ptr<Host>& slot() {
  static std::unique_ptr<Host> h;
  return h;
}
}  // namespace

std::string Host::platformName() const {
  switch (kind()) {
    case HostKind::Android: return "android";
    case HostKind::Ios: return "ios";
    case HostKind::Desktop: break;
  }
  return "linux";
}

std::string Host::architecture() const {
  utsname u{};
  return uname(&u) == 0 ? std::string(u.machine) : std::string("unknown");
}

Host& host() {
  if (!slot()) slot() = makeHost(HostKind::Desktop);
  return *slot();
}

void installHost(std::unique_ptr<Host> h) { slot() = std::move(h); }

}  // namespace eng

namespace eng {

std::unique_ptr<Host> makeDesktopHost();

// Android and Ios share PhoneHost, which is told the kind.
std::unique_ptr<Host> makeHost(HostKind kind) {
  if (kind == HostKind::Desktop) return makeDesktopHost();
  return std::make_unique<PhoneHost>(kind);
}

}  // namespace eng
