/*
 * Connects one SocketTCP to a callback table by way of the event hub. Data events feed the
 * reassembler, and each complete frame it cuts goes to onContent. A CLOSE event drops the buffer
 * and socket, stops listening and then calls onClose. A client serves one connection: after its
 * end connect() does nothing and send() throws.
 */
#include "app/utils/socket/TcpClient.h"

#include <stdexcept>

#include "app/utils/socket/SocketTCP.h"
#include "engine/core/Log.h"

namespace cardduel {

std::shared_ptr<TcpClient> TcpClient::create(std::string ip, int port, TransportCallbacks callbacks) {
  auto client = std::shared_ptr<TcpClient>(new TcpClient(std::move(ip), port, std::move(callbacks)));
  // Not done in the constructor, where weak_from_this() is still empty.
  client->listen();
  return client;
}

TcpClient::TcpClient(std::string ip, int port, TransportCallbacks callbacks)
    : ip_(std::move(ip)), port_(port), callbacks_(std::move(callbacks)), socket_(SocketTCP::create(ip_, port_)) {}

TcpClient::~TcpClient() { stopListening(); }

void TcpClient::listen() {
  PushCenter& hub = PushCenter::get();
  std::weak_ptr<TcpClient> weak = weak_from_this();
  auto call = [weak](std::function<void()> TransportCallbacks::*entry) {
    return [weak, entry](const std::string&) {
      auto self = weak.lock();
      if (!self) return;
      // Looked up when the event arrives, so a table given to setHandler() counts at once. The
      // copy keeps the function alive if it replaces the table while running.
      if (auto fn = self->callbacks_.*entry) fn();
    };
  };
  hub.addListener(SOCKET_TCP_CONNECTED, call(&TransportCallbacks::onConnected), this, life_);
  hub.addListener(SOCKET_TCP_DATA, [weak](const std::string& bytes) {
    if (auto self = weak.lock()) self->onData(bytes);
  }, this, life_);
  hub.addListener(SOCKET_TCP_CLOSE, [weak](const std::string&) {
    if (auto self = weak.lock()) self->onSocketClose();
  }, this, life_);
  hub.addListener(SOCKET_TCP_CLOSED, call(&TransportCallbacks::onClosed), this, life_);
  hub.addListener(SOCKET_TCP_CONNECT_FAILURE, call(&TransportCallbacks::onConnectFailure), this, life_);
  listening_ = true;
}

void TcpClient::stopListening() {
  if (!listening_) return;
  listening_ = false;
  PushCenter::get().removeListenersByTag(this);
}

void TcpClient::connect() {
  if (socket_) socket_->connect();
}

int TcpClient::send(std::string frame, std::optional<int> number) {
  if (!socket_) throw std::logic_error("SocketTCP is not connected.");
  socket_->send(std::move(frame));
  // Numbered after the write, so a send that throws uses up no number. Given 10, this frame
  // returns 10 and the next one 11.
  if (number) frameNumber_ = *number - 1;
  return ++frameNumber_;
}

bool TcpClient::isConnected() const { return socket_ && socket_->isConnected(); }

void TcpClient::close() {
  auto keep = shared_from_this();
  buffer_.clear();
  // The local pointer holds the socket while its CLOSE event makes onSocketClose() reset the
  // member.
  if (auto socket = socket_) socket->close();
  socket_.reset();
  stopListening();
}

void TcpClient::onData(const std::string& bytes) {
  auto keep = shared_from_this();
  pbc::FrameReassembler::Result cut = buffer_.feed(bytes);
  for (long i = 0; i < static_cast<long>(cut.malformed); ++i)
    eng::reportError("frame", std::make_exception_ptr(std::runtime_error("命令长度错误！")));
  for (const std::string& frame : cut.frames) {
    // A handler may end the connection; the frames after that belong to nobody.
    if (!listening_) return;
    if (auto fn = callbacks_.onContent) eng::guarded("message", [&] { fn(frame); });
  }
}

void TcpClient::onSocketClose() {
  auto keep = shared_from_this();
  buffer_.clear();
  socket_.reset();
  // Everything is let go before onClose runs, so the callback already finds the client
  // disconnected and cannot be called a second time.
  stopListening();
  if (auto fn = callbacks_.onClose) fn();
}

}  // namespace cardduel
