#include "NetFixture.h"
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
  peer.setReading(false);
  std::string big(8 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
  socket->send(big.substr(0, big.size() / 2));
  socket->send(big.substr(big.size() / 2));
  frame();
  EXPECT_GT(socket->queuedBytes(), 0u);
  peer.setReading(true);
  until([this, &big] { return peer.received().size() == big.size(); });
  EXPECT_EQ(socket->queuedBytes(), 0u);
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
  EXPECT_EQ(eng::TcpSocket::familyFor("no-such-host.invalid"), eng::IpFamily::v4);
}

TEST_F(RawSocket, DroppingTheSocketInsideItsOwnCallbackIsSafe) {
  eng::TcpSocket::Handlers h;
  h.onData = [this](std::string_view) { socket.reset(); };
  socket = eng::TcpSocket::create(h);
  socket->connect("127.0.0.1", peer.port());
  until([this] { return socket && socket->isConnected() && peer.accepted(); });
  peer.write("bye");
  until([this] { return !socket; });
  for (int i = 0; i < 5; ++i) frame();
}

}  // namespace
