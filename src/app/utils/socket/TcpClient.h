// The session's transport, one per connection: hears its socket's events, cuts the received
// bytes into frames and hands each frame, and each connect and close, to one callback table.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/pbc/FrameReassembler.h"

namespace cardduel {

class SocketTCP;

// Every entry is optional. Every end of a connection reaches the table as exactly one onClose.
struct TransportCallbacks {
  std::function<void()> onConnected;
  // One complete frame: its three streams with their lengths, without the total and trailer.
  std::function<void(std::string_view content)> onContent;
  std::function<void()> onClose;
  std::function<void()> onClosed;
  std::function<void()> onConnectFailure;
};

class TcpClient : public std::enable_shared_from_this<TcpClient> {
 public:
  // Listens from creation on, so hold the client before calling connect().
  static std::shared_ptr<TcpClient> create(std::string ip, int port, TransportCallbacks callbacks);
  ~TcpClient();

  void connect();
  // Writes a whole frame; returns the running frame number, 1 for the first. A `number` given
  // sets the counter first, so this frame carries it and the next ones follow on.
  int send(std::string frame, std::optional<int> number = {});
  // Replaces the callback table.
  void setHandler(TransportCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  bool isConnected() const;
  // Drops the buffer and the socket; onClose follows before this returns.
  void close();

 private:
  TcpClient(std::string ip, int port, TransportCallbacks callbacks);
  void listen();
  void stopListening();
  void onData(const std::string& bytes);
  void onSocketClose();

  std::string ip_;
  int port_;
  TransportCallbacks callbacks_;
  pbc::FrameReassembler buffer_;
  std::shared_ptr<SocketTCP> socket_;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
  bool listening_ = false;
  int frameNumber_ = 0;
};

}  // namespace cardduel
