// A TCP client connection on Asio, polled once a frame: non-blocking connect with a time-out in
// frame time, a send queue that survives partial writes, and a receive that takes every byte that
// is waiting. Call-backs run inside the poll, on the main thread; any of them may close or drop
// the socket.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Which address family a host's lookup leads to: IPv6 when the resolver returns any IPv6
// address, IPv4 otherwise (also when the lookup fails).
enum class IpFamily { v4, v6 };

// Why a connection ended.
enum class TcpEnding {
  connectFailed,  // refused, unreachable or not done within the time-out
  peerClosed,     // the peer closed, or the socket failed while connected
  closedByOwner,  // close() was called
};

class TcpSocket : public std::enable_shared_from_this<TcpSocket> {
 public:
  struct Handlers {
    std::function<void()> onConnected;
    std::function<void(std::string_view bytes)> onData;
    std::function<void(TcpEnding)> onEnded;
  };

  static constexpr double kDefaultConnectTimeout = 3;

  static std::shared_ptr<TcpSocket> create(Handlers handlers);
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Resolves the host (the one blocking step) and starts connecting. Polling starts with it; a
  // connect not done after `timeoutSeconds` of frame time ends in connectFailed.
  void connect(const std::string& host, int port, double timeoutSeconds = kDefaultConnectTimeout);

  // Queues the bytes and writes as much as the socket takes now; the rest goes out in later
  // frames, in order. Throws when not connected.
  void send(std::string bytes);

  // Ends the connection at once (onEnded with closedByOwner); queued bytes are dropped.
  void close();

  bool isConnected() const;
  bool isOpen() const;
  std::size_t queuedBytes() const;

  // One poll: connect completion and time-out, pending writes, then every byte waiting. The frame
  // hook calls it; tests may too.
  void poll();

  static IpFamily familyFor(const std::string& host);

 private:
  struct Impl;
  explicit TcpSocket(Handlers handlers);
  void end(TcpEnding why);
  void flush();
  void receive();
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
