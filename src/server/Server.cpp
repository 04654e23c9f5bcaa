#include "server/Server.h"

#include <fmt/format.h>

#include <asio/executor_work_guard.hpp>
#include <asio/ip/address.hpp>

#include "server/Decks.h"
#include "server/DuelTicker.h"
#include "server/Features.h"
#include "server/GameServer.h"
#include "server/HttpService.h"
#include "server/PaymentTicker.h"
#include "server/Log.h"
#include "server/Schema.h"

namespace cardduel::server {

namespace {

constexpr std::string_view kStateFile = "state.sqlite";

std::filesystem::path prepareDataDir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir / kUpdateFolder, error);
  if (error) throw std::runtime_error(fmt::format("cannot make the data folder {}: {}", dir.string(), error.message()));
  return dir / kStateFile;
}

}  // namespace

void printCode(std::string_view phone, int purpose, std::string_view code) {
  logLine("SMS code for {} (purpose {}): {}", phone, purpose, code);
}

Server::Server(ServerSettings settings)
    : settings_(std::move(settings)),
      catalogue_(settings_.resDir),
      db_(prepareDataDir(settings_.dataDir)),
      services_(db_, catalogue_, settings_.clock, settings_.seed, settings_.sendCode),
      manifest_(settings_.dataDir / kUpdateFolder, settings_.versions) {
  createSchema(db_);
  db_.transaction([&] { returnCopiesBeyondCollections(db_); });
  seedWorld(services_, settings_.demo);
  registerAllHandlers(dispatcher_);
  std::error_code error;
  const auto address = asio::ip::make_address(settings_.host, error);
  if (error) throw std::runtime_error(fmt::format("{} is no address to listen on", settings_.host));
  try {
    game_ = std::make_unique<GameServer>(
        io_, asio::ip::tcp::endpoint(address, static_cast<unsigned short>(settings_.tcpPort)), services_, dispatcher_,
        settings_.idleLimit);
  } catch (const std::system_error& bindError) {
    throw std::runtime_error(fmt::format("cannot listen for TCP on {}:{}: {}", settings_.host, settings_.tcpPort,
                                         bindError.code().message()));
  }
  http_ = std::make_unique<HttpService>(services_, manifest_, settings_.host, settings_.httpPort);
  duelTimer_ = std::make_unique<asio::steady_timer>(io_);
  scheduleDuelTick();
}

// The duels run on the network thread, like every request.
void Server::scheduleDuelTick() {
  duelTimer_->expires_after(std::chrono::milliseconds(kDuelTickMs));
  duelTimer_->async_wait([this](const std::error_code& error) {
    if (error) return;
    try {
      tickDuels(services_, *game_, kDuelTickMs);
    } catch (const std::exception& failure) {
      logLine("the duels could not be delivered: {}", failure.what());
    }
    try {
      creditPayments(services_, *game_);
    } catch (const std::exception& failure) {
      logLine("the payments could not be credited: {}", failure.what());
    }
    scheduleDuelTick();
  });
}

Server::~Server() {
  stop();
  http_.reset();
  game_.reset();
}

void Server::run() {
  auto work = asio::make_work_guard(io_);
  io_.run();
}

void Server::stop() {
  if (http_) http_->stop();
  io_.stop();
}

int Server::httpPort() const { return http_->port(); }

int Server::tcpPort() const { return game_->port(); }

}  // namespace cardduel::server
