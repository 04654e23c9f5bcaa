/*
 * Drives one TCP connection as a small state machine, stepped by a frame hook that connect() adds
 * and end() removes. While connecting, poll() runs Asio's completions and starts attempts until
 * one succeeds or the time-out passes; once connected, each poll writes the queue first and then
 * reads. send() writes through the same queue, so bytes keep their order. Each way of ending an
 * open connection goes through end(), which clears the queue and then reports the reason.
 */
#include "engine/net/TcpSocket.h"

#include <asio.hpp>
#include <deque>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// What one poll reads at most, so that a peer that never stops sending cannot hold a frame.
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kMaxReadPerPoll = 256 * 1024;

// connect() leads from idle or ended to connecting; end() is the way from either open state to
// ended.
enum class State { idle, connecting, connected, ended };

// These errors mean "not now" rather than a broken connection, so flush() and receive() stop and
// leave the rest to a later poll.
bool wouldBlock(const asio::error_code& ec) {
  return ec == asio::error::would_block || ec == asio::error::try_again || ec == asio::error::interrupted;
}

}  // namespace

struct TcpSocket::Impl {
  // The context lives longer than the socket, which is declared after it.
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
  Handlers handlers;
  State state = State::idle;
  // Empty when the lookup failed; poll() then makes no attempt and just waits for the time-out.
  std::optional<asio::ip::tcp::endpoint> endpoint;
  double connectStarted = 0;
  double timeout = kDefaultConnectTimeout;
  bool attemptRunning = false;
  bool writeFailed = false;
  std::deque<std::string> queue;
  // Bytes of the queue's front string that the socket has already taken.
  std::size_t frontWritten = 0;
  // Total size of the queued strings less frontWritten, kept up to date so that queuedBytes() need
  // not walk the queue.
  std::size_t queued = 0;
  Director::HookId hook = 0;
};

std::shared_ptr<TcpSocket> TcpSocket::create(Handlers handlers) {
  return std::shared_ptr<TcpSocket>(new TcpSocket(std::move(handlers)));
}

TcpSocket::TcpSocket(Handlers handlers) : impl_(std::make_unique<Impl>()) { impl_->handlers = std::move(handlers); }

// Takes the hook away without going through end(), so dropping an open socket does not call
// onEnded.
TcpSocket::~TcpSocket() {
  if (impl_->hook) Director::get().removeFrameHook(impl_->hook);
}

IpFamily TcpSocket::familyFor(const std::string& host) {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  asio::error_code ec;
  const auto results = resolver.resolve(host, "", ec);
  if (ec) return IpFamily::v4;
  for (const auto& entry : results)
    if (entry.endpoint().address().is_v6()) return IpFamily::v6;
  return IpFamily::v4;
}

void TcpSocket::connect(const std::string& host, int port, double timeoutSeconds) {
  if (host.empty() || port <= 0 || port > 65535) throw std::invalid_argument("a host and a port are needed to connect");
  // The old connection ends first, so its onEnded runs inside this call, before the new attempt
  // sets its state.
  if (impl_->state == State::connecting || impl_->state == State::connected) close();
  Impl& s = *impl_;
  s.state = State::connecting;
  s.timeout = timeoutSeconds;
  s.connectStarted = Clock::now();
  s.endpoint.reset();
  asio::ip::tcp::resolver resolver(s.io);
  asio::error_code ec;
  const auto results = resolver.resolve(host, std::to_string(port), ec);
  if (!ec) {
    bool v6 = false;
    // One IPv6 result makes the whole choice IPv6, as in familyFor(). With an IPv4 entry first and
    // an IPv6 one second, the loop below takes the second.
    for (const auto& entry : results) v6 = v6 || entry.endpoint().address().is_v6();
    for (const auto& entry : results)
      if (entry.endpoint().address().is_v6() == v6) {
        s.endpoint = entry.endpoint();
        break;
      }
  }
  // An unresolved host keeps the socket connecting until the time-out, like an unanswered one.
  if (!s.hook)
    s.hook = Director::get().addFrameHook([weak = weak_from_this()] {
      // The hook holds a weak reference, since a strong one would keep the socket alive for as
      // long as the hook is registered.
      if (auto self = weak.lock()) self->poll();
    });
}

void TcpSocket::send(std::string bytes) {
  Impl& s = *impl_;
  if (s.state != State::connected) throw std::logic_error("the socket is not connected");
  if (bytes.empty()) return;
  // Counted before the move, which may leave the string empty.
  s.queued += bytes.size();
  s.queue.push_back(std::move(bytes));
  flush();
}

void TcpSocket::close() {
  if (isOpen()) end(TcpEnding::closedByOwner);
}

bool TcpSocket::isConnected() const { return impl_->state == State::connected; }
bool TcpSocket::isOpen() const { return impl_->state == State::connecting || impl_->state == State::connected; }
std::size_t TcpSocket::queuedBytes() const { return impl_->queued; }

void TcpSocket::poll() {
  // A handler may drop the last outside reference; this one keeps the object alive until the poll
  // returns. It needs an object owned by a shared_ptr, which create() provides.
  auto keep = shared_from_this();
  Impl& s = *impl_;
  if (s.state == State::connecting) {
    s.io.poll();
    // An io_context that runs out of work counts as stopped, and later polls would do nothing
    // without a restart.
    s.io.restart();
    if (s.state != State::connecting) return;
    // Checked after the completions, so a connect that finishes in the same frame as the time-out
    // still counts.
    if (Clock::now() - s.connectStarted >= s.timeout) return end(TcpEnding::connectFailed);
    if (!s.attemptRunning && s.endpoint) {
      // A refused attempt is tried again each frame until the time-out, as the server may be starting.
      asio::error_code ignored;
      // Each attempt begins with a closed socket; async_connect opens it again for the endpoint's
      // address family.
      s.socket.close(ignored);
      s.attemptRunning = true;
      s.socket.async_connect(*s.endpoint, [this](const asio::error_code& ec) {
        Impl& self = *impl_;
        self.attemptRunning = false;
        // After an error the state is still connecting and attemptRunning is false, so the next
        // poll tries again.
        if (ec || self.state != State::connecting) return;
        asio::error_code optionError;
        // flush() and receive() use synchronous calls, which would hold the frame if the socket
        // could block.
        self.socket.non_blocking(true, optionError);
        self.socket.set_option(asio::ip::tcp::no_delay(true), optionError);
        self.state = State::connected;
        if (auto fn = self.handlers.onConnected) fn();
      });
      // Lets an attempt that completes at once be reported in this frame.
      s.io.poll();
      s.io.restart();
    }
    return;
  }
  if (s.state != State::connected) return;
  // A write may have failed in send() between polls; it is reported here, so send() itself never
  // calls onEnded.
  if (s.writeFailed) return end(TcpEnding::peerClosed);
  flush();
  if (s.writeFailed) return end(TcpEnding::peerClosed);
  receive();
}

void TcpSocket::flush() {
  Impl& s = *impl_;
  while (!s.queue.empty()) {
    const std::string& front = s.queue.front();
    asio::error_code ec;
    const std::size_t n = s.socket.write_some(asio::buffer(front.data() + s.frontWritten, front.size() - s.frontWritten), ec);
    if (wouldBlock(ec)) return;
    if (ec) {
      s.writeFailed = true;
      return;
    }
    // A partial write moves the start forward: if the socket takes 4 of 10 bytes, frontWritten is
    // 4, queued falls by 4 and the next write begins at byte 4.
    s.frontWritten += n;
    s.queued -= n;
    if (s.frontWritten == front.size()) {
      s.queue.pop_front();
      s.frontWritten = 0;
    }
  }
}

void TcpSocket::receive() {
  Impl& s = *impl_;
  std::string got;
  bool peerGone = false;
  char chunk[kReadChunk];
  // The size is tested before each read, so one poll can pass the limit by less than a chunk. What
  // is left waits for the next frame.
  while (got.size() < kMaxReadPerPoll) {
    asio::error_code ec;
    const std::size_t n = s.socket.read_some(asio::buffer(chunk), ec);
    if (wouldBlock(ec)) break;
    if (ec) {
      peerGone = true;
      break;
    }
    got.append(chunk, n);
  }
  // Bytes the peer sent before closing are handed over before the close.
  if (!got.empty())
    if (auto fn = s.handlers.onData) fn(got);
  // onData may have closed the socket already, and then its ending has been reported.
  if (peerGone && s.state == State::connected) end(TcpEnding::peerClosed);
}

void TcpSocket::end(TcpEnding why) {
  Impl& s = *impl_;
  if (!isOpen()) return;
  auto keep = shared_from_this();
  // Set before the handler runs, so a close() from inside onEnded finds nothing open and returns.
  s.state = State::ended;
  asio::error_code ignored;
  s.socket.close(ignored);
  s.queue.clear();
  s.queued = 0;
  s.frontWritten = 0;
  if (s.hook) {
    Director::get().removeFrameHook(s.hook);
    // Zero marks the hook as gone, so a later connect() adds a new one and the destructor removes
    // nothing.
    s.hook = 0;
  }
  if (auto fn = s.handlers.onEnded) fn(why);
}

}  // namespace eng
