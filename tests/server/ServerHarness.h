// What the server tests share: a scratch folder, the server run in this process or as a child
// process, an HTTP caller and a game client that numbers and reads frames as the real client does.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/pbc/FrameReassembler.h"
#include "app/pbc/MessageFrame.h"
#include "app/pbc/MessageTraits.h"
#include "lobby/session.pb.h"
#include "server/Server.h"

namespace cardduel::server::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The built resources (ctest names them), for the card catalogue.
std::filesystem::path resourceFolder();

// SMS codes as the server sent them, by phone.
class CodeInbox {
 public:
  CodeSender sender();
  std::string last(const std::string& phone);

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> codes_;
};

ServerSettings testSettings(const std::filesystem::path& dataDir, CodeInbox& inbox);

// The server on free ports, serving on a thread of this process.
class InProcessServer {
 public:
  explicit InProcessServer(ServerSettings settings);
  ~InProcessServer();
  int httpPort() const { return server_.httpPort(); }
  int tcpPort() const { return server_.tcpPort(); }

 private:
  Server server_;
  std::thread thread_;
};

// The built program as a child process; kill() ends it with SIGKILL.
class ChildServer {
 public:
  ChildServer(const std::filesystem::path& dataDir, int httpPort, int tcpPort);
  ~ChildServer();
  void kill();
  // The exit status, waiting for the end.
  int wait();

 private:
  int pid_ = -1;
};

// A port that was free a moment ago.
int freePort();

// POSTs with the parameters in the query, as the client does; the JSON body, or null.
nlohmann::json post(int port, const std::string& endpoint, const std::map<std::string, std::string>& params);
// A GET; the status and the body.
std::pair<int, std::string> get(int port, const std::string& path);

struct Received {
  pbc::MessageId id = 0;
  std::int32_t seq = 0;
  std::string body;
};

class GameClient {
 public:
  explicit GameClient(int port);
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  // Numbered as the client numbers: set-process and heartbeat carry the current number.
  template <pbc::WireMessage M>
  void send(const M& message) {
    const pbc::MessageId id = pbc::messageIdOf<M>;
    if (id != pbc::MSG_ReqSetProcess && id != pbc::MSG_ReqHeartBeat) ++sent_;
    const auto frame = pbc::encodeMessageFrame(message, {.seq = sent_, .srcId = uid_});
    ASSERT_TRUE(frame);
    sendRaw(*frame);
  }
  void sendRaw(std::string_view bytes);

  // The next message, or none when nothing arrives in time or the server closed.
  std::optional<Received> receive(std::chrono::milliseconds wait = std::chrono::seconds(5));
  // The next message parsed as M; fails the test when another arrives.
  template <pbc::WireMessage M>
  M expect() {
    M message;
    const auto received = receive();
    EXPECT_TRUE(received) << "nothing arrived, expecting " << M::descriptor()->name();
    if (!received) return message;
    EXPECT_EQ(received->id, pbc::messageIdOf<M>) << "expecting " << M::descriptor()->name();
    EXPECT_TRUE(message.ParseFromString(received->body));
    return message;
  }
  // True when the server ends the connection within the wait.
  bool closedByServer(std::chrono::milliseconds wait = std::chrono::seconds(5));

  // Set-process and the user login with this account; the login reply.
  server_pb::RspUserLogin login(Uid uid, const std::string& token);

  // Checks the sequence number of each counted message as the client does.
  int sequenceFaults() const { return faults_; }

 private:
  bool fill(std::chrono::milliseconds wait);

  int socket_ = -1;
  std::int32_t sent_ = 0;
  std::int32_t counted_ = 0;
  int faults_ = 0;
  Uid uid_ = 0;
  bool closed_ = false;
  pbc::FrameReassembler frames_;
  std::deque<std::string> pending_;
};

// A fresh account made through the account service; the login data {uid, token}.
nlohmann::json registerAccount(int httpPort, CodeInbox& inbox, const std::string& phone, const std::string& password);
nlohmann::json loginWithPassword(int httpPort, const std::string& phone, const std::string& password);

// A server of this process and one player's game connection to it. With a start time given, the
// server reads `now`, which the test moves.
class SignedInPlayer : public ::testing::Test {
 protected:
  void startServer(std::optional<std::int64_t> clockStart = std::nullopt) {
    if (clockStart) {
      now = *clockStart;
      settings.clock = [this] { return now.load(); };
    }
    server.emplace(settings);
  }
  // A new account on this phone, or the demo account when no phone is given.
  void logIn(const std::string& phone = {}) {
    account = phone.empty() ? loginWithPassword(server->httpPort(), settings.demo.phone, settings.demo.password)["data"]
                            : registerAccount(server->httpPort(), inbox, phone, "password1");
    client.emplace(server->tcpPort());
    client->login(account["uid"], account["token"]);
  }

  std::atomic<std::int64_t> now{0};
  ScratchFolder folder;
  CodeInbox inbox;
  ServerSettings settings = testSettings(folder.path(), inbox);
  std::optional<InProcessServer> server;
  nlohmann::json account;
  std::optional<GameClient> client;
};

}  // namespace cardduel::server::testing
