// The game service over TCP: accepts clients, hands each request frame to its handler, drops a
// sender whose frames are bad, and knows which session belongs to which online player.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "server/Dispatcher.h"
#include "server/Session.h"

namespace cardduel::server {

struct Services;

class GameServer final : public SessionOwner, public SessionDirectory {
 public:
  // Listens at once; throws std::system_error when the address cannot be bound.
  GameServer(asio::io_context& io, const asio::ip::tcp::endpoint& endpoint, Services& services,
             const Dispatcher& dispatcher, std::chrono::milliseconds idleLimit);

  unsigned short port() const { return acceptor_.local_endpoint().port(); }

  void onFrame(Session& session, std::string_view content) override;
  void onClosed(Session& session) override;
  Session* findPlayer(Uid uid) override;
  void bindPlayer(Session& session, Uid uid) override;

 private:
  // Keeps when the player was last online, for the lists that show it.
  void notePlayerLeft(Uid uid);
  void accept();
  void drop(Session& session, std::string_view why);

  asio::ip::tcp::acceptor acceptor_;
  Services& services_;
  const Dispatcher& dispatcher_;
  std::map<std::uint64_t, std::shared_ptr<Session>> sessions_;
  std::unordered_map<Uid, Session*> players_;
  std::uint64_t nextId_ = 1;
  std::chrono::milliseconds idleLimit_;
};

}  // namespace cardduel::server
