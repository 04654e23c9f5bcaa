#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "../net/NetFixture.h"
#include "app/utils/Config.h"
#include "app/utils/socket/HttpHelper.h"
#include "server/Server.h"

using namespace cardduel;
using namespace nettest;
using namespace pbc;

namespace {

// The road of a login: the account service's answer, set-process, login, the first replies
// and the heartbeats, with the server's numbering checked by the session all along.
class LoginRoad : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    std::filesystem::remove_all(dataDir);
    server::ServerSettings settings;
    settings.dataDir = dataDir;
    settings.resDir = std::getenv("CARDDUEL_RES");
    settings.httpPort = 0;
    settings.tcpPort = 0;
    settings.seed = 7;
    settings.sendCode = [](std::string_view, int, std::string_view) {};
    game.emplace(std::move(settings));
    thread = std::thread([this] { game->run(); });
    mutableConfig().host = "127.0.0.1";
    mutableConfig().httpScheme = "http";
    mutableConfig().httpPort = game->httpPort();
    KQUSocket::setEndpoint("127.0.0.1", game->tcpPort());
  }
  void TearDown() override {
    KQUSocket::disconnect();
    game->stop();
    thread.join();
    game.reset();
    std::filesystem::remove_all(dataDir);
    HttpHelper::setHandler({});
    SessionTest::TearDown();
  }
  void realFrames(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // One folder per process, so that two checkouts testing at once keep apart.
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("cardduel-login-road-" + std::to_string(getpid()));
  std::optional<server::Server> game;
  std::thread thread;
};

TEST_F(LoginRoad, TheDemoAccountLogsInAndTheSessionStaysInStep) {
  std::optional<nlohmann::json> account;
  HttpHelper::setHandler([&](const nlohmann::json& reply) { account = reply; });
  HttpHelper::send("login",
                   {{"loginType", 1}, {"pwd", "demo1234"}, {"pType", 0}, {"platformId", "13800000000"}, {"version", "110000"}},
                   "POST");
  // Frames at their real length while the password is checked, so that the request's time-out
  // is the real six seconds also in a slow (sanitized) build.
  for (int i = 0; i < 3000 && !account; ++i) {
    realFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  ASSERT_TRUE(account);
  ASSERT_EQ((*account)["code"], 200);
  models->uid = (*account)["data"]["uid"].get<std::uint32_t>();
  models->token = (*account)["data"]["token"].get<std::string>();

  SessionHandler h;
  h.onConnected = [] { KQUSocket::send(server_pb::ReqSetProcess{}); };
  h.onContent = [this](const Reply& r) {
    replies.push_back(r);
    if (r.cmdid == MSG_RspSetProcess) KQUSocket::send(server_pb::ReqUserLogin{});
    if (r.cmdid != MSG_RspUserLogin) return;
    KQUSocket::send(server_pb::ReqGetUserInfo{});
    KQUSocket::send(server_pb::ReqGetUserKaku{});
    KQUSocket::send(server_pb::ReqGetUserDeckList{});
  };
  h.onClose = [this] { ++closes; };
  KQUSocket::setHandler(h);
  KQUSocket::connect();
  // Twelve seconds of game time bring two heartbeats and their replies.
  realFrames(720);

  std::vector<MessageId> ids;
  for (const Reply& r : replies) ids.push_back(r.cmdid);
  const std::vector<MessageId> expected = {MSG_RspSetProcess, MSG_RspUserLogin, MSG_RspGetUserInfo, MSG_RspGetUserKaku,
                                           MSG_RspGetUserDeckList, MSG_RspHeartBeat, MSG_RspHeartBeat};
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(models->calls, (std::vector<std::string>{"setUserData", "kaku", "deck1"}));
  EXPECT_TRUE(KQUSocket::isConnected());
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(newErrors(), 0);
}

}  // namespace
