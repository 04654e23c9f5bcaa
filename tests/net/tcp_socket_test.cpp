/*
 * Tests the layers below the session: eng::TcpSocket on its own, then SocketTCP with its retries,
 * and TcpClient with its frame numbers. RawSocket records callbacks and turns the peer and the
 * Director together, so both ends advance on one thread. SocketRetry counts failure events while
 * game time runs, with failure and retry delays that are shared settings and are put back
 * afterwards.
 */
#include <thread>

#include "NetFixture.h"
#include "app/utils/socket/SocketTCP.h"
#include "app/utils/socket/TcpClient.h"
#include "engine/net/TcpSocket.h"

using namespace nettest;

namespace {

class RawSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::get().reset();
    eng::TcpSocket::Handlers h;
    h.onConnected = [this] { connected = true; };
    h.onData = [this](std::string_view bytes) { data.append(bytes); };
    h.onEnded = [this](eng::TcpEnding why) { endings.push_back(why); };
    socket = eng::TcpSocket::create(h);
  }
  void TearDown() override {
    socket.reset();
    eng::Director::get().reset();
  }
  void frame() {
    peer.poll();
    eng::Director::get().update(1.f / 60);
  }
  void until(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) frame();
    ASSERT_TRUE(done());
  }

  LoopbackPeer peer;
  std::shared_ptr<eng::TcpSocket> socket;
  bool connected = false;
  std::string data;
  std::vector<eng::TcpEnding> endings;
};

TEST_F(RawSocket, WritesThatTheSocketCannotTakeAtOnceGoOutLaterInOrder) {
  socket->connect("127.0.0.1", peer.port());
  until([this] { return connected && peer.accepted(); });
  // With the peer not reading, the system's buffers fill up and the rest of the 8 MiB has to wait
  // in the socket's own queue.
  peer.setReading(false);
  std::string big(8 << 20, '\0');
  // The pattern repeats every 251 bytes, and the second half starts 94 bytes into it, so swapped
  // halves would not compare equal.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
  socket->send(big.substr(0, big.size() / 2));
  socket->send(big.substr(big.size() / 2));
  frame();
  EXPECT_GT(socket->queuedBytes(), 0u);
  peer.setReading(true);
  until([this, &big] { return peer.received().size() == big.size(); });
  EXPECT_EQ(socket->queuedBytes(), 0u);
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes.
  EXPECT_TRUE(peer.received() == big);
}

TEST_F(RawSocket, BytesBeforeAPeerCloseArriveFirstAndSendingAfterItFails) {
  socket->connect("127.0.0.1", peer.port());
  until([this] { return connected && peer.accepted(); });
  peer.write("tail");
  peer.close();
  until([this] { return !endings.empty(); });
  EXPECT_EQ(data, "tail");
  EXPECT_EQ(endings, std::vector<eng::TcpEnding>{eng::TcpEnding::peerClosed});
  EXPECT_THROW(socket->send("x"), std::logic_error);
}

TEST_F(RawSocket, TheAddressFamilyFollowsTheLookup) {
  EXPECT_EQ(eng::TcpSocket::familyFor("127.0.0.1"), eng::IpFamily::v4);
  EXPECT_EQ(eng::TcpSocket::familyFor("::1"), eng::IpFamily::v6);
  // The .invalid ending is reserved and never resolves; a failed lookup falls back to v4.
  EXPECT_EQ(eng::TcpSocket::familyFor("no-such-host.invalid"), eng::IpFamily::v4);
}

TEST_F(RawSocket, DroppingTheSocketInsideItsOwnCallbackIsSafe) {
  eng::TcpSocket::Handlers h;
  // Drops the fixture's reference while the socket is still inside its own callback. The five
  // frames at the end give work left behind a chance to run.
  h.onData = [this](std::string_view) { socket.reset(); };
  socket = eng::TcpSocket::create(h);
  socket->connect("127.0.0.1", peer.port());
  until([this] { return socket && socket->isConnected() && peer.accepted(); });
  peer.write("bye");
  until([this] { return !socket; });
  for (int i = 0; i < 5; ++i) frame();
}

}  // namespace

namespace {

// A loopback port with nobody listening: every connect to it is refused at once.
int closedPort() {
  asio::io_context io;
  // Port 0 lets the system choose; the number has to be read before the acceptor closes.
  asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  const int port = a.local_endpoint().port();
  a.close();
  return port;
}

class SocketRetry : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::get().reset();
    cardduel::SocketTCP::setConnFailTime(0.5);  // refused attempts are tried again until then
    cardduel::PushCenter::get().addListener(cardduel::SOCKET_TCP_CONNECT_FAILURE, [this](const std::string&) { ++failures; },
                                            this);
  }
  void TearDown() override {
    // Both times are static and would carry over into later tests.
    cardduel::SocketTCP::setReconnTime(cardduel::SocketTCP::SOCKET_RECONNECT_TIME);
    cardduel::SocketTCP::setConnFailTime(cardduel::SocketTCP::SOCKET_CONNECT_FAIL_TIMEOUT);
    cardduel::PushCenter::get().removeAllListeners();
    eng::Director::get().reset();
  }
  // Frames of game time, each with a moment of real time for the refusal to arrive.
  void seconds(double s) {
    // The product is cut to whole frames; seconds(1.0 / 60) runs exactly one.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      eng::Director::get().update(1.f / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  int failures = 0;
};

TEST_F(SocketRetry, AFailedConnectTriesAgainAfterTheDelayUntilDisconnected) {
  auto socket = cardduel::SocketTCP::create("127.0.0.1", closedPort(), true);
  socket->connect();
  seconds(1);
  ASSERT_EQ(failures, 1);
  EXPECT_TRUE(socket->reconnectPending());
  // This ends at 5 s, before the attempt due at about 5.5 s; the next step ends at 6.5 s, after it
  // has failed at about 6 s.
  seconds(4);  // the new attempt starts 5 s after the failure and fails 0.5 s later
  EXPECT_EQ(failures, 1);
  seconds(1.5);
  EXPECT_EQ(failures, 2);
  cardduel::SocketTCP::setReconnTime(1);  // the wait already running keeps its length
  // The wait that began at about 6 s still lasts 5 s, so nothing new fails by 10.5 s. With the
  // shorter delay applied to it, a third failure would have come by then.
  seconds(4);
  EXPECT_EQ(failures, 2);
  seconds(3);
  EXPECT_GE(failures, 3);
  socket->disconnect();
  const int before = failures;
  EXPECT_FALSE(socket->reconnectPending());
  seconds(3);
  EXPECT_EQ(failures, before);
}

TEST_F(SocketRetry, WithoutRetryOneFailureEndsIt) {
  auto socket = cardduel::SocketTCP::create("127.0.0.1", 1, false);
  socket->setName("Lobby");
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the text, which includes the name set above, and throws on so
          // that the outer check sees the type.
          socket->send("x");
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "Lobby is not connected.");
          throw;
        }
      },
      std::logic_error);
  // The address given here replaces the one from create.
  socket->connect("127.0.0.1", closedPort());
  seconds(1);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(socket->reconnectPending());
  // Six seconds outlast the usual five second delay, so a retry would show.
  seconds(6);
  EXPECT_EQ(failures, 1);
}

TEST_F(SocketRetry, TheTransportNumbersItsFramesAndItsTableCanBeReplaced) {
  LoopbackPeer peer;
  int firstFrames = 0, secondFrames = 0;
  bool connected = false;
  cardduel::TransportCallbacks first;
  first.onConnected = [&] { connected = true; };
  first.onContent = [&](std::string_view) { ++firstFrames; };
  auto client = cardduel::TcpClient::create("127.0.0.1", peer.port(), first);
  client->connect();
  for (int i = 0; i < 2000 && !(connected && peer.accepted()); ++i) {
    peer.poll();
    seconds(1.0 / 60);
  }
  ASSERT_TRUE(connected);
  EXPECT_EQ(client->send("a"), 1);
  EXPECT_EQ(client->send("b"), 2);
  // A number given by the caller becomes the new base: after 10 the next frame gets 11, not 3.
  EXPECT_EQ(client->send("c", 10), 10);
  EXPECT_EQ(client->send("d"), 11);
  cardduel::TransportCallbacks second;
  second.onContent = [&](std::string_view) { ++secondFrames; };
  // The new table replaces the old one as a whole, on a connection that is already open.
  client->setHandler(second);
  server_pb::PushRepeatLogon body;
  peer.write(serverFrame(body, 1));
  for (int i = 0; i < 2000 && secondFrames == 0; ++i) {
    peer.poll();
    seconds(1.0 / 60);
  }
  EXPECT_EQ(secondFrames, 1);
  EXPECT_EQ(firstFrames, 0);
  // The callbacks refer to locals of this test, so the connection is closed before they go.
  client->close();
}

}  // namespace
