// One connected client: cuts its bytes into frames for the server, numbers and writes the messages
// sent to it, and closes once its last write is out. Lives on the server's network thread.
#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/pbc/FrameReassembler.h"
#include "app/pbc/MessageIds.h"
#include "server/Accounts.h"

namespace google::protobuf {
class MessageLite;
}

namespace cardduel::server {

class Session;

// What a session reports to the server that owns it.
class SessionOwner {
 public:
  virtual void onFrame(Session& session, std::string_view content) = 0;
  virtual void onClosed(Session& session) = 0;

 protected:
  ~SessionOwner() = default;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  // A connection that sends nothing for `idleLimit` is ended; the client's heartbeat comes every 5 s.
  Session(asio::ip::tcp::socket socket, SessionOwner& owner, std::uint64_t id, std::chrono::milliseconds idleLimit);

  void start();
  // Numbers the message as the client's sequence check expects and queues it.
  void send(pbc::MessageId id, const google::protobuf::MessageLite& message);
  // Stops reading at once and ends the connection after the queued writes.
  void close();

  std::uint64_t id() const { return id_; }
  std::optional<Uid> player() const { return player_; }
  void setPlayer(Uid uid) { player_ = uid; }
  bool closing() const { return closing_; }

 private:
  void read();
  void write();
  void shutdown();
  void watchSilence();

  asio::ip::tcp::socket socket_;
  asio::steady_timer silence_;
  std::chrono::milliseconds idleLimit_;
  SessionOwner& owner_;
  std::uint64_t id_;
  pbc::FrameReassembler frames_;
  std::array<char, 4096> chunk_{};
  std::deque<std::string> queue_;
  std::int32_t sent_ = 0;
  std::optional<Uid> player_;
  bool writing_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace cardduel::server
