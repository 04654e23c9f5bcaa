// The game-server socket: one TCP connection polled each frame, whose every turn is published
// through the event hub. The events carry no socket identity, so at most one lives at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
  // Seconds of frame time a connect may take, and the wait before a socket that reconnects tries
  // again; both hold for every socket and may be changed.
  static constexpr double SOCKET_CONNECT_FAIL_TIMEOUT = 3;
  static constexpr double SOCKET_RECONNECT_TIME = 5;
  static void setConnFailTime(double seconds);
  static void setReconnTime(double seconds);
  static double connectTimeout();
  static double reconnectDelay();
  // The socket library's clock: seconds since the Unix epoch.
  static double getTime();

  // With `retry`, a failed connect or a lost connection tries again after the reconnect delay.
  // The game's session connects without it.
  static std::shared_ptr<SocketTCP> create(std::string host, int port, bool retry = false);
  ~SocketTCP();

  // Starts connecting; CONNECTED or CLOSE follows in a later frame. Values given replace the
  // stored ones.
  void connect();
  void connect(std::string host, int port, std::optional<bool> retry = {});
  void send(std::string bytes);
  // Ends the connection and publishes CLOSE; the connected flag stays as it was.
  void close();
  // Clears the connected flag, ends the connection, publishes CLOSED and stops reconnecting.
  void disconnect();
  bool isConnected() const { return connected_; }
  bool reconnectPending() const { return reconnectHook_ != 0; }
  // The name the not-connected error starts with.
  void setName(std::string name) { name_ = std::move(name); }

 private:
  SocketTCP(std::string host, int port, bool retry) : host_(std::move(host)), port_(port), retry_(retry) {}
  void publishClose();
  // A newer reconnect replaces the one waiting.
  void scheduleReconnect();
  void cancelReconnect();
  std::string host_;
  int port_;
  bool retry_;
  std::string name_ = "SocketTCP";
  bool connected_ = false;
  bool closed_ = false;
  std::shared_ptr<eng::TcpSocket> socket_;
  std::uint64_t reconnectHook_ = 0;
};

}  // namespace cardduel
