#include "server/Session.h"

#include <google/protobuf/message_lite.h>

#include <asio/write.hpp>

#include "app/pbc/MessageFrame.h"
#include "server/Log.h"
#include "server/SequenceRules.h"

namespace cardduel::server {

Session::Session(asio::ip::tcp::socket socket, SessionOwner& owner, std::uint64_t id,
                 std::chrono::milliseconds idleLimit)
    : socket_(std::move(socket)), silence_(socket_.get_executor()), idleLimit_(idleLimit), owner_(owner), id_(id) {}

void Session::start() {
  watchSilence();
  read();
}

// Restarted by every read; expiry ends the connection.
void Session::watchSilence() {
  silence_.expires_after(idleLimit_);
  silence_.async_wait([weak = weak_from_this()](std::error_code error) {
    const auto self = weak.lock();
    if (error || !self || self->closed_) return;
    logLine("connection {}: silent too long; ending it", self->id_);
    self->shutdown();
  });
}

void Session::read() {
  socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](std::error_code error, std::size_t size) {
    if (self->closing_) return;
    if (error) {
      self->shutdown();
      return;
    }
    self->watchSilence();
    auto result = self->frames_.feed(std::string_view(self->chunk_.data(), size));
    if (result.malformed > 0) {
      logLine("connection {}: a frame too short to hold its streams; dropping it", self->id_);
      self->close();
      return;
    }
    for (const auto& frame : result.frames) {
      self->owner_.onFrame(*self, frame);
      if (self->closing_) return;
    }
    self->read();
  });
}

void Session::send(pbc::MessageId id, const google::protobuf::MessageLite& message) {
  if (closing_) return;
  const std::int32_t seq = clientCounts(id) ? ++sent_ : 0;
  auto frame = pbc::encodeMessageFrame({.id = id, .seq = seq, .srcId = player_.value_or(0)}, message);
  if (!frame) {
    logLine("connection {}: message {} does not fit a frame", id_, id);
    return;
  }
  queue_.push_back(std::move(*frame));
  write();
}

void Session::write() {
  if (writing_ || queue_.empty()) return;
  writing_ = true;
  asio::async_write(socket_, asio::buffer(queue_.front()),
                    [self = shared_from_this()](std::error_code error, std::size_t) {
                      self->writing_ = false;
                      self->queue_.pop_front();
                      if (error) {
                        self->shutdown();
                        return;
                      }
                      if (!self->queue_.empty())
                        self->write();
                      else if (self->closing_)
                        self->shutdown();
                    });
}

void Session::close() {
  if (closing_) return;
  closing_ = true;
  if (!writing_ && queue_.empty()) shutdown();
}

void Session::shutdown() {
  if (closed_) return;
  closed_ = true;
  closing_ = true;
  silence_.cancel();
  std::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  owner_.onClosed(*this);
}

}  // namespace cardduel::server
