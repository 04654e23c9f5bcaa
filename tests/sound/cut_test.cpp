// The game connection cut after each frame the server sends during the login: whatever step it
// falls on, the player ends on a message box that leads back to the login, or in the hub, and
// never under a spinner with nothing to tap.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Mutator.h"
#include "app/pbc/FrameReassembler.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/CheckBox.h"
#include "hub/LiveHubFixture.h"

using namespace cardduel;

namespace {

// Passes bytes between the client and the game server, and ends both sides once the server has
// sent `cutAfter` whole frames on a connection.
class CuttingProxy {
 public:
  CuttingProxy(int serverPort) : serverPort_(serverPort) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    listen(listener_, 4);
    socklen_t size = sizeof at;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~CuttingProxy() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  int port() const { return port_; }
  std::atomic<int> cutAfter{1 << 30};
  std::atomic<int> framesSent{0};
  std::atomic<bool> cut{false};

 private:
  static int dial(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }
  void run() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      if (poll(&wait, 1, 50) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      const int server = dial(serverPort_);
      if (client >= 0 && server >= 0) pass(client, server);
      if (client >= 0) close(client);
      if (server >= 0) close(server);
    }
  }
  // One connection, until either side ends it or the cut.
  void pass(int client, int server) {
    pbc::FrameReassembler frames;
    framesSent = 0;
    char buffer[65536];
    while (!stop_) {
      pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(fds, 2, 50) <= 0) continue;
      if (fds[0].revents) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0 || write(server, buffer, static_cast<std::size_t>(n)) != n) return;
      }
      if (fds[1].revents) {
        const ssize_t n = read(server, buffer, sizeof buffer);
        if (n <= 0) return;
        // Byte by byte, so that the cut falls right after a whole frame.
        for (ssize_t i = 0; i < n; ++i) {
          if (write(client, buffer + i, 1) != 1) return;
          if (!frames.feed(std::string_view(buffer + i, 1)).frames.empty() && ++framesSent >= cutAfter) {
            cut = true;
            return;
          }
        }
      }
    }
  }

  int serverPort_;
  int port_ = 0;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class Cut : public LiveHubFixture {
 protected:
  bool inHub() const { return dynamic_cast<MainScene*>(eng::Director::get().runningScene()) != nullptr; }
  bool boxShown() { return shown("btnok_0"); }
  bool loginShown() { return shown("layer_login/btnlogin") && !isLoadingShown(); }
  bool logIn() {
    App::get().enterScene("LoginScene", {});
    if (!waitFor([this] { return loginShown(); }, 10)) return false;
    drive({{"do", "type"}, {"node", "layer_login/txtusername"}, {"text", "13800000000"}});
    drive({{"do", "type"}, {"node", "layer_login/txtpasswd"}, {"text", "demo1234"}});
    auto* consent = dynamic_cast<eng::CheckBox*>(Driver::resolve("layer_login/CheckBox_3"));
    if (!consent) return false;
    consent->setSelected(true);
    return tap("layer_login/btnlogin");
  }
  server::testing::ScratchFolder serverData_;
};

TEST_F(Cut, ALoginCutAtAnyFrameEndsOnABoxOrInTheHub) {
  const int httpPort = server::testing::freePort();
  const int tcpPort = server::testing::freePort();
  server::testing::ChildServer server(serverData_.path(), httpPort, tcpPort);
  CuttingProxy proxy(tcpPort);
  ClientConfig& config = mutableConfig();
  config.host = "127.0.0.1";
  config.httpPort = httpPort;
  config.tcpPort = proxy.port();
  setHubWorld(nullptr);
  // The frames a whole login takes, then a cut after each of them; the short run tries a few.
  ASSERT_TRUE(logIn());
  ASSERT_TRUE(waitFor([this] { return inHub() && !eng::Director::get().inTransition(); }, 30));
  step(2);
  const int loginFrames = proxy.framesSent;
  ASSERT_GT(loginFrames, 2);
  KQUSocket::disconnect();
  waitFor([this] { return boxShown() || loginShown(); }, 5);
  std::vector<int> cuts;
  const bool longRun = std::getenv("CARDDUEL_SOUND_ROUNDS") != nullptr;
  for (int n = 1; n <= loginFrames; ++n)
    if (longRun || n == 1 || n == 2 || n == loginFrames / 2) cuts.push_back(n);
  for (int n : cuts) {
    proxy.cut = false;
    proxy.cutAfter = n;
    ASSERT_TRUE(logIn()) << "cut after " << n;
    ASSERT_TRUE(waitFor([&] { return proxy.cut.load(); }, 20)) << "no cut after " << n;
    // The player gets a box to tap, the login back, or the hub; never a spinner alone.
    ASSERT_TRUE(waitFor([this] { return boxShown() || loginShown() || inHub(); }, 12))
        << "cut after frame " << n << " of " << loginFrames << ": nothing to tap"
        << (isLoadingShown() ? " under a spinner" : "");
    if (inHub()) {
      ASSERT_TRUE(waitFor([this] { return boxShown(); }, 12)) << "cut after " << n << ": the hub shows no box";
    }
    if (boxShown()) tap("btnok_0");
    ASSERT_TRUE(waitFor([this] { return loginShown(); }, 12)) << "cut after " << n << ": no way back to the login";
    proxy.cutAfter = 1 << 30;
  }
  std::printf("[sound] login cuts: %zu of %d frames\n", cuts.size(), loginFrames);
}

}  // namespace
