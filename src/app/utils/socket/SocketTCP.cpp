#include "app/utils/socket/SocketTCP.h"

#include <stdexcept>

#include "engine/net/TcpSocket.h"

namespace cardduel {

namespace {
constexpr const char* kCloseText = "socket closed";
}  // namespace

std::shared_ptr<SocketTCP> SocketTCP::create(std::string host, int port) {
  return std::shared_ptr<SocketTCP>(new SocketTCP(std::move(host), port));
}

void SocketTCP::connect() {
  if (host_.empty() || port_ <= 0) throw std::invalid_argument("Host and port are necessary!");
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
    if (!self || why == eng::TcpEnding::closedByOwner) return;
    self->publishClose();
    if (why == eng::TcpEnding::peerClosed && self->connected_) {
      self->connected_ = false;
      PushCenter::get().pushEvent(SOCKET_TCP_CLOSED, std::string());
    } else {
      PushCenter::get().pushEvent(SOCKET_TCP_CONNECT_FAILURE, std::string());
    }
  };
  closed_ = false;
  socket_ = eng::TcpSocket::create(std::move(h));
  socket_->connect(host_, port_, SOCKET_CONNECT_FAIL_TIMEOUT);
}

void SocketTCP::send(std::string bytes) {
  if (!connected_ || !socket_) throw std::logic_error("SocketTCP is not connected.");
  socket_->send(std::move(bytes));
}

void SocketTCP::close() {
  auto keep = shared_from_this();
  if (socket_) socket_->close();
  publishClose();
}

void SocketTCP::disconnect() {
  auto keep = shared_from_this();
  connected_ = false;
  if (socket_) socket_->close();
  PushCenter::get().pushEvent(SOCKET_TCP_CLOSED, std::string());
}

void SocketTCP::publishClose() {
  if (closed_) return;
  closed_ = true;
  PushCenter::get().pushEvent(SOCKET_TCP_CLOSE, std::string(kCloseText));
}

}  // namespace cardduel
