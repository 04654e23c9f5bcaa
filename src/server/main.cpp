// cardduel-server: the local stand-in for the account, update and game services.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/Log.h"
#include "server/Server.h"

namespace {

using cardduel::server::ServerSettings;

std::filesystem::path programFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

// Stops the server on the first interrupt or termination signal.
std::jthread stopOnSignal(cardduel::server::Server& server, const sigset_t& signals) {
  return std::jthread([&server, signals] {
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
  });
}

}  // namespace

int main(int argc, char** argv) {
  ServerSettings settings;
  settings.resDir = programFolder() / "res";
  CLI::App app{"cardduel-server: the local account, update and game services"};
  std::string dataDir;
  app.add_option("--data", dataDir, "folder of the server's state and of the published update")->required();
  app.add_option("--res", settings.resDir, "the game's resources, for the card catalogue");
  app.add_option("--http-port", settings.httpPort, "port of the account and update services")
      ->check(CLI::Range(0, 65535));
  app.add_option("--tcp-port", settings.tcpPort, "port of the game service")->check(CLI::Range(0, 65535));
  app.add_option("--host", settings.host, "address to listen on");
  app.add_option("--seed", settings.seed, "seed of the random source (card boxes)");
  app.add_option("--demo-phone", settings.demo.phone, "phone number of the seeded demo account");
  app.add_option("--demo-password", settings.demo.password, "password of the seeded demo account");
  CLI11_PARSE(app, argc, argv);
  settings.dataDir = dataDir;

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    cardduel::server::Server server(settings);
    cardduel::server::logLine("cardduel-server: HTTP on {}:{}, TCP on {}:{}, state in {}", settings.host,
                              server.httpPort(), settings.host, server.tcpPort(), settings.dataDir.string());
    cardduel::server::logLine("demo account: phone {}, password {}", settings.demo.phone, settings.demo.password);
    cardduel::server::logLine("publish an update by placing files in {}",
                              (settings.dataDir / cardduel::server::kUpdateFolder).string());
    auto waiter = stopOnSignal(server, signals);
    server.run();
    pthread_kill(waiter.native_handle(), SIGTERM);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cardduel-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
