// The whole stand-in server: its settings, its state and both services, started together.
#pragma once

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/Dispatcher.h"
#include "server/Seeds.h"
#include "server/Services.h"
#include "server/UpdateManifest.h"

namespace cardduel::server {

class GameServer;

// The stand-in for an SMS: the code appears on the console.
void printCode(std::string_view phone, int purpose, std::string_view code);
class HttpService;

inline constexpr int kDefaultHttpPort = 7015;
inline constexpr int kDefaultTcpPort = 9017;

struct ServerSettings {
  std::filesystem::path dataDir;
  std::filesystem::path resDir;
  std::string host = "127.0.0.1";
  int httpPort = kDefaultHttpPort;  // 0 takes any free port
  int tcpPort = kDefaultTcpPort;
  unsigned seed = 0;
  DemoAccount demo{"13800000000", "demo1234"};
  ReleaseVersions versions;
  Clock clock = systemSeconds;
  // Longer than the client's own 70 s rule, so that the client always notices first.
  std::chrono::milliseconds idleLimit = std::chrono::seconds(90);
  CodeSender sendCode = printCode;
};

// The folder under the data folder whose files are published as the hot update.
inline constexpr std::string_view kUpdateFolder = "update";

class Server {
 public:
  // Opens the state, seeds it and binds both ports; throws with a one-line reason when it cannot.
  explicit Server(ServerSettings settings);
  ~Server();

  // Serves until stop() is called, from any thread.
  void run();
  void stop();

  int httpPort() const;
  int tcpPort() const;
  const ServerSettings& settings() const { return settings_; }

 private:
  ServerSettings settings_;
  Catalogue catalogue_;
  Database db_;
  Services services_;
  Dispatcher dispatcher_;
  UpdateManifest manifest_;
  asio::io_context io_;
  std::unique_ptr<GameServer> game_;
  std::unique_ptr<HttpService> http_;
  std::unique_ptr<asio::steady_timer> duelTimer_;

  void scheduleDuelTick();
};

}  // namespace cardduel::server
