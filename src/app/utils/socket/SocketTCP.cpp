/*
 * Runs an engine TCP socket and turns its callbacks into hub events, with an optional timed
 * reconnect. connect() makes a new engine socket for each attempt; when that ends by itself, CLOSE
 * is published first, then CLOSED or CONNECT_FAILURE, and a frame hook waits for the next attempt
 * if retry is on. `closed_` limits CLOSE to one per attempt, and connect() resets it. The two
 * timings are shared by all sockets.
 */
#include "app/utils/socket/SocketTCP.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/net/TcpSocket.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {
constexpr const char* kCloseText = "socket closed";

struct Timings {
  double connectTimeout = SocketTCP::SOCKET_CONNECT_FAIL_TIMEOUT;
  double reconnectDelay = SocketTCP::SOCKET_RECONNECT_TIME;
};
Timings& timings() {
  static Timings t;
  return t;
}
}  // namespace

void SocketTCP::setConnFailTime(double seconds) { timings().connectTimeout = seconds; }
void SocketTCP::setReconnTime(double seconds) { timings().reconnectDelay = seconds; }
double SocketTCP::connectTimeout() { return timings().connectTimeout; }
double SocketTCP::reconnectDelay() { return timings().reconnectDelay; }
double SocketTCP::getTime() { return eng::Clock::wallSeconds(); }

std::shared_ptr<SocketTCP> SocketTCP::create(std::string host, int port, bool retry) {
  // The constructor is private, which rules out make_shared. The object must live in a shared_ptr,
  // since connect() and close() take pointers to themselves.
  return std::shared_ptr<SocketTCP>(new SocketTCP(std::move(host), port, retry));
}

SocketTCP::~SocketTCP() { cancelReconnect(); }

void SocketTCP::connect(std::string host, int port, std::optional<bool> retry) {
  host_ = std::move(host);
  port_ = port;
  if (retry) retry_ = *retry;
  connect();
}

void SocketTCP::connect() {
  cancelReconnect();  // this attempt is the one a waiting reconnect would have made
  if (host_.empty() || port_ <= 0) throw std::invalid_argument("Host and port are necessary!");
  // Weak, because this object owns the socket that receives the handlers; a strong pointer would
  // form a cycle.
  std::weak_ptr<SocketTCP> weak = weak_from_this();
  eng::TcpSocket::Handlers h;
  h.onConnected = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->connected_ = true;
    PushCenter::get().pushEvent(SOCKET_TCP_CONNECTED, std::string());
  };
  h.onData = [weak](std::string_view bytes) {
    if (auto self = weak.lock()) PushCenter::get().pushEvent(SOCKET_TCP_DATA, std::string(bytes));
  };
  h.onEnded = [weak](eng::TcpEnding why) {
    auto self = weak.lock();
    // close() and disconnect() publish their own events, so an ending they caused is not reported
    // again.
    if (!self || why == eng::TcpEnding::closedByOwner) return;
    self->publishClose();
    if (why == eng::TcpEnding::peerClosed && self->connected_) {
      self->connected_ = false;
      PushCenter::get().pushEvent(SOCKET_TCP_CLOSED, std::string());
    } else {
      PushCenter::get().pushEvent(SOCKET_TCP_CONNECT_FAILURE, std::string());
    }
    // Read after the events, so a listener that calls disconnect() during them still prevents the
    // reconnect.
    if (self->retry_) self->scheduleReconnect();
  };
  closed_ = false;
  socket_ = eng::TcpSocket::create(std::move(h));
  socket_->connect(host_, port_, connectTimeout());
}

void SocketTCP::scheduleReconnect() {
  cancelReconnect();
  // Fixed now: a later setReconnTime() does not move a wait already running. With the default of
  // 5, a loss at 100 retries in the first frame at or after 105.
  const double due = eng::Clock::now() + reconnectDelay();
  std::weak_ptr<SocketTCP> weak = weak_from_this();
  reconnectHook_ = eng::Director::get().addFrameHook([weak, due] {
    auto self = weak.lock();
    if (!self || eng::Clock::now() < due) return;
    self->cancelReconnect();
    self->connect();
  });
}

void SocketTCP::cancelReconnect() {
  if (reconnectHook_ == 0) return;
  eng::Director::get().removeFrameHook(reconnectHook_);
  reconnectHook_ = 0;
}

void SocketTCP::send(std::string bytes) {
  if (!connected_ || !socket_) throw std::logic_error(name_ + " is not connected.");
  socket_->send(std::move(bytes));
}

void SocketTCP::close() {
  // A CLOSE listener may drop the last outside owner while this call is still running.
  auto keep = shared_from_this();
  if (socket_) socket_->close();
  publishClose();
}

void SocketTCP::disconnect() {
  auto keep = shared_from_this();
  retry_ = false;
  cancelReconnect();
  connected_ = false;
  if (socket_) socket_->close();
  PushCenter::get().pushEvent(SOCKET_TCP_CLOSED, std::string());
}

void SocketTCP::publishClose() {
  if (closed_) return;
  // Set before publishing, so a listener that calls close() again causes no second CLOSE.
  closed_ = true;
  PushCenter::get().pushEvent(SOCKET_TCP_CLOSE, std::string(kCloseText));
}

}  // namespace cardduel
