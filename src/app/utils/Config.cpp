/*
 * Holds the run's single settings object and fills it from the command line. Parsing writes
 * straight into that object, then applies the test endpoints, platform, window size and folders in
 * turn, with folder defaults worked out only when no flag named one. A stop returns false with an
 * exit code: 2 for a bad command line, 1 for an unusable folder, and the parser's own code for
 * help. After a stop the settings may be partly filled in.
 */
#include "app/utils/Config.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace cardduel {

namespace fs = std::filesystem;

namespace {

ClientConfig& current() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  static ClientConfig c;
  return c;
}

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset, here and below, or the path would start at
  // the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cardduel";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cardduel";
  return "./cardduel-data";
}

std::string defaultResDir(const char* argv0) {
  if (const char* env = std::getenv("CARDDUEL_RES"); env && *env) return env;
  std::error_code ec;
  // The link names the running binary however it was started; argv[0] depends on the working
  // directory and serves only as the fallback. A binary at /opt/duel/bin/game gives
  // /opt/duel/bin/res.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  return (exe.parent_path() / "res").string();
}

// Writing a file is the only sure test: permissions say nothing of a read-only disk.
bool writable(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A failed create needs no check of its own, since the folder is then not there.
  if (!fs::is_directory(dir, ec) || access(dir.c_str(), W_OK) != 0) return false;
  // The process id keeps two running clients from sharing one probe file.
  const fs::path probe = fs::path(dir) / (".write-test-" + std::to_string(getpid()));
  FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) return false;
  // The byte sits in a buffer until the close flushes it, so a full disk may only show in the
  // result of fclose.
  const bool written = std::fputc('x', f) != EOF && std::fclose(f) == 0;
  fs::remove(probe, ec);
  return written;
}

}  // namespace

const ClientConfig& config() { return current(); }
ClientConfig& mutableConfig() { return current(); }

bool parseCommandLine(int argc, char** argv, bool headless, int& exitCode) {
  ClientConfig& c = current();
  c.headless = headless;
  CLI::App cli{headless ? "cardduel-drive: the game, driven by JSON lines on standard input" : "cardduel: the card duel game"};
  std::string platform = "desktop", size, testHost;
  cli.set_config("--config", "", "read settings from this file");
  cli.add_option("--host", c.host, "host of the release servers")->capture_default_str();
  cli.add_option("--test-host", testHost, "host of the test servers");
  cli.add_flag("--test-servers", c.isNativeTest, "use the test servers and their ports");
  auto* httpPort = cli.add_option("--http-port", c.httpPort, "account and update service port")
                       ->check(CLI::Range(1, 65535))
                       ->capture_default_str();
  auto* tcpPort =
      cli.add_option("--tcp-port", c.tcpPort, "game server port")->check(CLI::Range(1, 65535))->capture_default_str();
  cli.add_option("--http-scheme", c.httpScheme, "http or https")->check(CLI::IsMember({"http", "https"}))->capture_default_str();
  cli.add_option("--data", c.dataDir, "writable folder for the local store and updates");
  cli.add_option("--res", c.resDir, "folder of the built resources");
  cli.add_option("--platform", platform, "desktop, android or ios")->check(CLI::IsMember({"desktop", "android", "ios"}));
  cli.add_option("--size", size, "window size in pixels, WxH");
  cli.add_option("--seed", c.seed, "random seed");
  cli.add_option("--wechat-merchant", c.wechatMerchantId, "WeChat Pay merchant id")->capture_default_str();
  cli.add_option("--alipay-scan-link", c.alipayScanLink, "the Alipay scan link before the QR code")->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help is a kind of ParseError in CLI11, so this handler has to come before the general one.
    exitCode = cli.exit(e);
    return false;
  } catch (const CLI::ParseError& e) {
    std::cerr << (headless ? "cardduel-drive: " : "cardduel: ") << e.what() << "\n";
    exitCode = 2;
    return false;
  }
  // Applied after parsing, because it must know which ports were given. With --test-servers and
  // --tcp-port 9000, TCP stays 9000 while HTTP becomes 7637. --test-host has no effect without
  // --test-servers.
  if (c.isNativeTest) {
    if (!testHost.empty()) c.host = testHost;
    if (httpPort->count() == 0) c.httpPort = kTestEndpoints.httpPort;
    if (tcpPort->count() == 0) c.tcpPort = kTestEndpoints.tcpPort;
  }
  c.platform = platform == "android" ? Platform::Android : platform == "ios" ? Platform::Ios : Platform::Desktop;
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0;
    // "540x1170" scans as 540, 'x', 1170; "540" alone yields one item and is refused. Each side
    // must lie within 100 to 8192.
    if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 100 || h < 100 || w > 8192 || h > 8192) {
      std::cerr << "cardduel: --size wants WxH in pixels, for example 540x1170\n";
      exitCode = 2;
      return false;
    }
    c.width = w;
    c.height = h;
  } else if (headless) {
    c.width = 540;
    c.height = 1170;
  }
  if (c.dataDir.empty()) c.dataDir = defaultDataDir();
  if (!writable(c.dataDir)) {
    std::cerr << "cardduel: cannot write to the data folder " << c.dataDir << "\n";
    exitCode = 1;
    return false;
  }
  if (c.resDir.empty()) c.resDir = defaultResDir(argv[0]);
  std::error_code ec;
  if (!fs::is_directory(c.resDir, ec)) {
    std::cerr << "cardduel: no resources at " << c.resDir << " (build the project first)\n";
    exitCode = 1;
    return false;
  }
  return true;
}

}  // namespace cardduel
