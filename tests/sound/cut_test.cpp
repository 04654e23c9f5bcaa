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
#include "RandomMessage.h"
#include "app/pbc/FrameCodec.h"
#include "app/pbc/FrameReassembler.h"
#include "app/pbc/MessageFrame.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/scenes/BattleScene.h"
#include "engine/ui/CheckBox.h"
#include "hub/LiveHubFixture.h"
#include "server/SequenceRules.h"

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
  // The same counted over duel messages only.
  std::atomic<int> cutAfterDuel{1 << 30};
  std::atomic<int> duelFrames{0};
  // Odd frames added before each real one, in percent (none: the bytes pass as they come).
  std::atomic<int> oddPercent{0};
  std::atomic<long> oddSent{0};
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
    duelFrames = 0;
    numbered_ = 0;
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
        if (oddPercent > 0) {
          if (!passWithOddFrames(client, frames, std::string_view(buffer, static_cast<std::size_t>(n)))) return;
          continue;
        }
        // Byte by byte, so that the cut falls right after a whole frame.
        for (ssize_t i = 0; i < n; ++i) {
          if (write(client, buffer + i, 1) != 1) return;
          const auto whole = frames.feed(std::string_view(buffer + i, 1)).frames;
          if (whole.empty()) continue;
          const auto frame = pbc::decodeFrameContent(whole.front());
          const bool duel = frame && frame->header.id && *frame->header.id < kFirstLobbyId;
          if (++framesSent >= cutAfter || (duel && ++duelFrames >= cutAfterDuel)) {
            cut = true;
            return;
          }
        }
      }
    }
  }

  // Whole frames, renumbered as the client counts them, with odd replies and pushes between them:
  // each of the lobby's messages, filled at random, some of them the ones the login waits for.
  bool passWithOddFrames(int client, pbc::FrameReassembler& frames, std::string_view bytes) {
    std::string out;
    const auto add = [&](pbc::MessageId id, std::int32_t seq, std::uint32_t srcId, std::string_view body) {
      pbc::MessageHeader header;
      header.id = id;
      header.seq = server::clientCounts(id) ? ++numbered_ : seq;
      header.srcId = srcId;
      if (auto frame = pbc::encodeFrame(pbc::frameHeadBytes(), pbc::serializeMessageHead(header), body)) out += *frame;
    };
    for (const std::string& content : frames.feed(bytes).frames) {
      const auto frame = pbc::decodeFrameContent(content);
      if (!frame || !frame->header.id) continue;
      while (odd_.chance(oddPercent)) {
        const pbc::MessageId id = odd_.chance(30) ? kLoginReplies[odd_.below(std::size(kLoginReplies))]
                                                  : lobbyReplies_[odd_.below(lobbyReplies_.size())];
        auto message = pbc::createMessage(pbc::Direction::toClient, id);
        if (odd_.chance(80)) sound::fillMessage(*message, odd_);
        add(id, 0, 0, message->SerializePartialAsString());
        ++oddSent;
      }
      add(*frame->header.id, frame->header.seq, frame->header.srcId.value_or(0), frame->body.value_or(""));
    }
    return write(client, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  }
  static std::vector<pbc::MessageId> lobbyReplies() {
    std::vector<pbc::MessageId> ids;
    for (pbc::MessageId id = kFirstLobbyId; id < kFirstLobbyId + 1000; ++id)
      if (pbc::createMessage(pbc::Direction::toClient, id)) ids.push_back(id);
    return ids;
  }
  static constexpr pbc::MessageId kLoginReplies[] = {pbc::MSG_RspSetProcess, pbc::MSG_RspUserLogin,
                                                     pbc::MSG_RspUserCreate, pbc::MSG_RspInviteBindUser};
  static constexpr pbc::MessageId kFirstLobbyId = 10000;  // duel messages are numbered below
  std::vector<pbc::MessageId> lobbyReplies_ = lobbyReplies();
  sound::Mutator odd_{sound::seed() + 41};
  std::int32_t numbered_ = 0;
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
    return waitFor([this] { return loginShown(); }, 10) && submitLogin();
  }
  bool inDuel() const { return dynamic_cast<BattleScene*>(eng::Director::get().runningScene()) != nullptr; }
  // Points the client at a fresh server behind the proxy.
  void serveThroughProxy(int httpPort, CuttingProxy& proxy) {
    ClientConfig& config = mutableConfig();
    config.host = "127.0.0.1";
    config.httpPort = httpPort;
    config.tcpPort = proxy.port();
    setHubWorld(nullptr);
  }
  // After a cut: a box to tap or the login, never a spinner alone; then back at the login.
  void expectWayBackToLogin(const std::string& where) {
    ASSERT_TRUE(waitFor([this] { return boxShown() || loginShown(); }, 12))
        << where << ": nothing to tap" << (isLoadingShown() ? " under a spinner" : "");
    waitFor([] { return !eng::Director::get().inTransition(); }, 3);
    if (boxShown()) tap("btnok_0");
    ASSERT_TRUE(waitFor([this] { return loginShown(); }, 12)) << where << ": no way back to the login";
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
    sound::beat();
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
    // Touches wait for a scene's cross-fade to end, as the player's would.
    waitFor([] { return !eng::Director::get().inTransition(); }, 3);
    if (boxShown()) tap("btnok_0");
    ASSERT_TRUE(waitFor([this] { return loginShown(); }, 12)) << "cut after " << n << ": no way back to the login";
    proxy.cutAfter = 1 << 30;
  }
  std::printf("[sound] login cuts: %zu of %d frames\n", cuts.size(), loginFrames);
}

// The connection cut after each next frame of a duel against the server's bot: every cut ends on a
// box that leads to the login, the login offers the interrupted duel back, and the restored duel
// goes on (the server sends more of it) until the next cut. The long run cuts until the duel ends.
TEST_F(Cut, ADuelCutAtAnyStepIsOfferedBackAndGoesOn) {
  const int httpPort = server::testing::freePort();
  const int tcpPort = server::testing::freePort();
  server::testing::ChildServer server(serverData_.path(), httpPort, tcpPort);
  CuttingProxy proxy(tcpPort);
  serveThroughProxy(httpPort, proxy);
  sound::Mutator m(sound::seed() + 40);
  ASSERT_TRUE(logIn());
  ASSERT_TRUE(waitFor([this] { return inHub() && !eng::Director::get().inTransition(); }, 30));
  ASSERT_TRUE(closeArrivalWindows());
  ASSERT_TRUE(openLeisureLobby());
  ASSERT_TRUE(tap("LMatchingLayer/btn_match"));
  ASSERT_TRUE(waitFor([this] { return inDuel(); }, 30)) << "the bot never took the other seat";
  const long cuts = std::getenv("CARDDUEL_SOUND_ROUNDS") ? sound::rounds(1) : 1;
  long made = 0, resumed = 0;
  for (; made < cuts; ++made) {
    sound::beat();
    // Cut after one of the next few frames of the duel; a duel with nothing more to say is over.
    proxy.cut = false;
    proxy.cutAfterDuel = proxy.duelFrames + 1 + static_cast<int>(m.below(3));
    if (!waitFor([&] { return proxy.cut.load(); }, 45)) break;
    expectWayBackToLogin("duel cut " + std::to_string(made));
    proxy.cutAfterDuel = 1 << 30;
    ASSERT_TRUE(logIn()) << "duel cut " << made;
    // The hub offers the interrupted duel back; a duel that ended meanwhile is not offered.
    ASSERT_TRUE(waitFor([this] { return inHub() && !eng::Director::get().inTransition(); }, 30)) << "cut " << made;
    if (!waitFor([this] { return shown("btnok") && shown("btnquit"); }, 5)) break;
    tap("btnok");
    // A duel that ended between the login and the tap is refused with a box; there is none to go on.
    ASSERT_TRUE(waitFor([this] { return inDuel() || boxShown(); }, 20)) << "cut " << made << ": the duel was not restored";
    if (!inDuel()) {
      tap("btnok_0");
      break;
    }
    const int restoredAt = proxy.duelFrames;
    ASSERT_TRUE(waitFor([this] { return shown("BattleScene/img_map_mzone"); }, 10)) << "cut " << made;
    // The player acts as one would: ends the turn when it is theirs, and taps what is offered.
    const bool goesOn = waitFor([&] {
      if (proxy.duelFrames > restoredAt || !inDuel()) return true;
      if (shown("BattleScene/btn_rightEndTurn")) tap("BattleScene/btn_rightEndTurn");
      return false;
    }, 100);
    if (!goesOn) shot("duel_cut_stalled");
    ASSERT_TRUE(goesOn) << "cut " << made << ": the restored duel does not go on";
    ++resumed;
  }
  EXPECT_GT(resumed, 0) << "no cut fell inside the duel";
  std::printf("[sound] duel cuts: %ld cuts, %ld duels restored and going on\n", made, resumed);
}

// The login hears odd replies and pushes between the server's own, numbered as the client counts
// them: each login ends in the hub, on a box, or back at the login, never under a spinner alone.
TEST_F(Cut, ALoginAmongOddRepliesEndsSomewhereThePlayerCanLeave) {
  const int httpPort = server::testing::freePort();
  const int tcpPort = server::testing::freePort();
  server::testing::ChildServer server(serverData_.path(), httpPort, tcpPort);
  CuttingProxy proxy(tcpPort);
  serveThroughProxy(httpPort, proxy);
  proxy.oddPercent = 25;
  const long logins = sound::rounds(3);
  long reachedHub = 0;
  for (long n = 0; n < logins; ++n) {
    sound::beat();
    ASSERT_TRUE(logIn()) << "login " << n;
    waitFor([] { return false; }, 1);
    ASSERT_TRUE(waitFor([this] {
      return boxShown() || loginShown() || (inHub() && !eng::Director::get().inTransition());
    }, 30))
        << "login " << n << ": nothing to tap" << (isLoadingShown() ? " under a spinner" : "");
    if (inHub()) {
      ++reachedHub;
      KQUSocket::disconnect();
    }
    expectWayBackToLogin("login " + std::to_string(n));
  }
  std::printf("[sound] odd logins: %ld logins, %ld odd frames, %ld reached the hub\n", logins, proxy.oddSent.load(),
              reachedHub);
}

}  // namespace
