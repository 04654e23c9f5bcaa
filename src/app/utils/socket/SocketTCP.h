// The game-server socket: one TCP connection polled each frame, whose every turn is published
// through the event hub. The events carry no socket identity, so at most one lives at a time.
#pragma once

#include <memory>
#include <string>

#include "app/utils/PushCenter.h"

namespace eng {
class TcpSocket;
}

namespace cardduel {

inline const Event<std::string> SOCKET_TCP_CONNECTED{"SOCKET_TCP_CONNECTED"};
inline const Event<std::string> SOCKET_TCP_DATA{"SOCKET_TCP_DATA"};
// Every way a connection ends publishes this first.
inline const Event<std::string> SOCKET_TCP_CLOSE{"SOCKET_TCP_CLOSE"};
inline const Event<std::string> SOCKET_TCP_CLOSED{"SOCKET_TCP_CLOSED"};
inline const Event<std::string> SOCKET_TCP_CONNECT_FAILURE{"SOCKET_TCP_CONNECT_FAILURE"};

class SocketTCP : public std::enable_shared_from_this<SocketTCP> {
 public:
  // Seconds of frame time a connect may take.
  static constexpr double SOCKET_CONNECT_FAIL_TIMEOUT = 3;

  static std::shared_ptr<SocketTCP> create(std::string host, int port);

  // Starts connecting; CONNECTED or CLOSE follows in a later frame.
  void connect();
  void send(std::string bytes);
  // Ends the connection and publishes CLOSE; the connected flag stays as it was.
  void close();
  // Clears the connected flag, ends the connection and publishes CLOSED.
  void disconnect();
  bool isConnected() const { return connected_; }

 private:
  SocketTCP(std::string host, int port) : host_(std::move(host)), port_(port) {}
  void publishClose();
  std::string host_;
  int port_;
  bool connected_ = false;
  bool closed_ = false;
  std::shared_ptr<eng::TcpSocket> socket_;
};

}  // namespace cardduel
