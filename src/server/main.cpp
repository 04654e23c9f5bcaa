// cardduel-server: the local stand-in for the account, update and game services.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "process/Signals.h"
#include "server/Log.h"
#include "server/Server.h"

namespace {

using cardduel::server::ServerSettings;

// Follows the Linux link to the running program, so the resources are found from any working
// folder. If the link can't be read, the current folder is used instead.
std::filesystem::path programFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  proc::endOnSignals();
  ServerSettings settings;
  // Set before parsing, so that --res replaces it when given.
  settings.resDir = programFolder() / "res";
  CLI::App app{"cardduel-server: the local account, update and game services"};
  std::string dataDir;
  app.add_option("--data", dataDir, "folder of the server's state and of the published update")->required();
  app.add_option("--res", settings.resDir, "the game's resources, for the card catalogue");
  // The range admits 0, for which the system picks a free port. The log line below therefore asks
  // the server for its ports instead of printing the settings.
  app.add_option("--http-port", settings.httpPort, "port of the account and update services")
      ->check(CLI::Range(0, 65535));
  app.add_option("--tcp-port", settings.tcpPort, "port of the game service")->check(CLI::Range(0, 65535));
  app.add_option("--host", settings.host, "address to listen on");
  app.add_option("--seed", settings.seed, "seed of the random source (card boxes)");
  app.add_option("--demo-phone", settings.demo.phone, "phone number of the seeded demo account");
  app.add_option("--demo-password", settings.demo.password, "password of the seeded demo account");
  // Returns from main by itself after --help or a bad option, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);
  // The option fills a plain string, which has a value only after parsing.
  settings.dataDir = dataDir;

  try {
    cardduel::server::Server server(settings);
    cardduel::server::logLine("cardduel-server: HTTP on {}:{}, TCP on {}:{}, state in {}", settings.host,
                              server.httpPort(), settings.host, server.tcpPort(), settings.dataDir.string());
    cardduel::server::logLine("demo account: phone {}, password {}", settings.demo.phone, settings.demo.password);
    cardduel::server::logLine("publish an update by placing files in {}",
                              (settings.dataDir / cardduel::server::kUpdateFolder).string());
    // The request in hand commits or rolls back before the store closes.
    const proc::OrderlyStop stop([&server] { server.stop(); });
    // The stop guard is declared after the server and so is destroyed before it, also when run()
    // throws.
    server.run();
  } catch (const std::exception& error) {
    // An exception from setting up or running the server ends here, with exit code 1.
    std::fprintf(stderr, "cardduel-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
