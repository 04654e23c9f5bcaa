/*
 * Runs HttpHelper and eng::HttpClient against an httplib server on a loopback port and checks what
 * arrives on both ends. SetUp starts the server, points the client config at it and installs a
 * handler that collects replies. A test sends a request and then turns frames through frame() or
 * until(), because the client moves on as the Director is updated. The /login and /form routes
 * note what they received in the fixture, and the release flag frees the route that stalls.
 */
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "NetFixture.h"
#include "app/utils/Config.h"
#include "app/utils/socket/HttpHelper.h"
#include "app/utils/socket/LoadProcess.h"
#include "engine/net/HttpClient.h"

using namespace cardduel;
using namespace nettest;

namespace {

// A local account service on its own thread; the client under test is polled on the test's.
class AccountService : public ::testing::Test {
 protected:
  void SetUp() override {
    openEngineOnce();
    eng::Director::get().reset();
    eng::Director::get().runScene(std::make_shared<eng::Scene>("start"));
    server.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
      seenPwd = req.get_param_value("pwd");
      seenBody = req.body;
      seenParams = req.params.size();
      res.set_content(R"({"code":200,"data":{"uid":5,"token":"t"}})", "application/json");
    });
    server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      seenPwd = req.get_param_value("pwd");
      seenBody = req.body;
      seenParams = req.params.size();
      res.set_content(R"({"code":200})", "application/json");
    });
    // These four routes give no usable code: an error status, a body that is not JSON, a reply
    // without a code, and a code that is a string instead of a number.
    server.Post("/status500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Post("/notjson", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
    server.Post("/nocode", [](const httplib::Request&, httplib::Response& res) { res.set_content(R"({"data":{}})", "application/json"); });
    server.Post("/textcode", [](const httplib::Request&, httplib::Response& res) { res.set_content(R"({"code":"200"})", "application/json"); });
    server.Post("/cut", [](const httplib::Request&, httplib::Response& res) {
      // Status 200 and a promised length, then the connection dies half way.
      res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        // The fragment is 12 of the promised 1000 bytes; returning false on the next call breaks
        // off the transfer.
        sink.write(R"({"code":200,)", 12);
        return true;
      });
    });
    server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Stalls for about 200 x 50 ms = 10 s, longer than the client's six second timeout, unless
      // release ends it sooner.
      for (int i = 0; i < 200 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      res.set_content(R"({"code":200})", "application/json");
    });
    server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200000, 'z'), "application/octet-stream");
    });
    server.set_keep_alive_max_count(1);  // so that stopping does not wait for idle connections
    // Binding comes before the thread starts, so the port is known in time for the config; the
    // blocking listen call then gets a thread of its own.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ClientConfig& c = mutableConfig();
    c.host = "127.0.0.1";
    c.httpPort = port;
    c.httpScheme = "http";
    HttpHelper::setHandler([this](const nlohmann::json& reply) { replies.push_back(reply); });
  }
  void TearDown() override {
    // A handler stalled in /slow has to be let go first, or the join would wait for it. The reply
    // handler is cleared because it captures this fixture.
    release = true;
    server.stop();
    thread.join();
    HttpHelper::setHandler({});
    eng::Director::get().reset();
  }
  void frame() {
    eng::Director::get().update(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void until(const std::function<bool()>& done) {
    // Gives up after 3000 frames, 50 s of game time, so that a lost reply fails the test instead
    // of hanging it.
    for (int i = 0; i < 3000 && !done(); ++i) frame();
    ASSERT_TRUE(done());
  }
  bool overlay() const { return LoadProcess::isShownOn(*eng::Director::get().runningScene()); }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Atomic because the test's thread sets it while a server handler polls it.
  std::atomic<bool> release{false};
  std::string seenPwd, seenBody;
  size_t seenParams = 0;
  std::vector<nlohmann::json> replies;
};

TEST_F(AccountService, ParametersTravelEncodedInTheQueryAndTheReplyDecodes) {
  // Sent raw, the & would start another parameter and the # would end the query. An equal pwd and
  // a count of three show that the characters were escaped.
  const std::string pwd = "a&b=c+d%e#f g";
  HttpHelper::send("login", {{"loginType", 1}, {"pwd", pwd}, {"platformId", "13800000000"}}, "POST");
  EXPECT_TRUE(overlay());
  until([this] { return !replies.empty(); });
  EXPECT_FALSE(overlay());
  EXPECT_EQ(seenPwd, pwd);
  EXPECT_EQ(seenParams, 3u);
  EXPECT_TRUE(seenBody.empty());
  EXPECT_EQ(replies[0]["code"], 200);
  EXPECT_EQ(replies[0]["data"]["uid"], 5);
  EXPECT_EQ(HttpHelper::addressOf("getCode", {}), "http://127.0.0.1:" + std::to_string(port) + "/getCode");
}

TEST_F(AccountService, EveryFailureReachesTheHandlerOnceWithACodeThatIsNotSuccess) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"status500", 500}, {"notjson", HttpHelper::kNoAnswer}, {"nocode", HttpHelper::kNoAnswer},
      {"textcode", HttpHelper::kNoAnswer}, {"cut", HttpHelper::kNoAnswer}};
  for (const auto& [path, code] : cases) {
    replies.clear();
    HttpHelper::send(path, {}, "POST");
    until([this] { return !replies.empty(); });
    // Thirty more frames give a second, unwanted report time to show up.
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(replies.size(), 1u) << path;
    EXPECT_EQ(replies[0]["code"], code) << path;
  }
  // With no handler set the failure has nobody to go to, but the request must still leave the
  // pending count.
  HttpHelper::setHandler({});
  HttpHelper::send("status500", {}, "POST");
  until([] { return eng::HttpClient::get().pending() == 0; });
}

TEST_F(AccountService, WholeAddressesPostAFormOrFetchAndEndTheSameWay) {
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  const std::string pwd = "a&b=c+d%e#f g";
  HttpHelper::sendPost(base + "/form", {{"pwd", pwd}, {"uid", 5}});
  EXPECT_FALSE(overlay());
  until([this] { return !replies.empty(); });
  EXPECT_EQ(replies[0]["code"], 200);
  EXPECT_EQ(seenPwd, pwd);  // in the body, not the address
  EXPECT_EQ(seenParams, 2u);
  EXPECT_FALSE(seenBody.empty());

  const std::vector<std::pair<std::string, int>> cases = {
      {base + "/status500", 500}, {base + "/cut", HttpHelper::kNoAnswer}, {"file:///etc/passwd", HttpHelper::kNoAnswer}};
  for (const auto& [url, code] : cases) {
    replies.clear();
    HttpHelper::sendUrl(url, "POST");
    // Even the file address, which is not HTTP, ends on a later frame: the overlay is still up
    // when sendUrl returns.
    EXPECT_TRUE(overlay()) << url;
    until([this] { return !replies.empty(); });
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(replies.size(), 1u) << url;
    EXPECT_EQ(replies[0]["code"], code) << url;
    EXPECT_FALSE(overlay()) << url;
  }
}

TEST_F(AccountService, ATimeOutAfterSixSecondsEndsTheRequestOnce) {
  HttpHelper::send("slow", {}, "POST");
  // 355 frames are about 5.92 s and ten more make 6.08 s, so the limit falls between the two
  // checks. There is no sleep here because the timeout runs on game time.
  for (int i = 0; i < 355; ++i) eng::Director::get().update(1.f / 60);
  EXPECT_TRUE(replies.empty());
  EXPECT_TRUE(overlay());
  for (int i = 0; i < 10; ++i) eng::Director::get().update(1.f / 60);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["code"], HttpHelper::kNoAnswer);
  EXPECT_FALSE(overlay());
  // Now the server answers late, and that answer must not reach the handler as a second reply.
  release = true;
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(replies.size(), 1u);
}

TEST_F(AccountService, TheOverlayBelongsToTheSceneThatRunsWhenARequestEnds) {
  HttpHelper::send("slow", {}, "POST");
  auto next = std::make_shared<eng::Scene>("next");
  eng::Director::get().replaceScene(next);
  frame();
  // The request was sent while another scene ran. This overlay is put on the new scene by hand, so
  // its vanishing shows that the ending looks up the running scene, not the one the request came
  // from.
  LoadProcess::showOn(*next);
  release = true;
  until([this] { return !replies.empty(); });
  EXPECT_FALSE(LoadProcess::isShownOn(*next));
}

TEST_F(AccountService, DownloadsLandInTheirFileWithProgressAndFailedOnesLeaveNone) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cardduel-net-test";
  std::filesystem::create_directories(dir);
  const std::string target = (dir / "patch.zip").string();
  std::filesystem::remove(target);
  std::int64_t lastSeen = 0;
  std::optional<eng::HttpResponse> done;
  eng::HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/file";
  request.downloadPath = target;
  // Both callbacks write to locals by reference, so the test has to wait for the ending before it
  // leaves.
  eng::HttpClient::get().send(request, {[&](std::int64_t now, std::int64_t) { lastSeen = now; },
                                        [&](const eng::HttpResponse& r) { done = r; }});
  until([&] { return done.has_value(); });
  EXPECT_TRUE(done->completed);
  EXPECT_EQ(lastSeen, 200000);
  EXPECT_EQ(std::filesystem::file_size(target), 200000u);

  done.reset();
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/missing";
  request.downloadPath = (dir / "missing.zip").string();
  eng::HttpClient::get().send(request, {{}, [&](const eng::HttpResponse& r) { done = r; }});
  until([&] { return done.has_value(); });
  // The server did answer, so the status is kept, but the error reply must leave neither the
  // target nor a .part file behind.
  EXPECT_EQ(done->status, 404);
  EXPECT_FALSE(std::filesystem::exists(request.downloadPath));
  EXPECT_FALSE(std::filesystem::exists(request.downloadPath + ".part"));
  std::filesystem::remove_all(dir);
}

TEST(HttpQuery, EncodesEveryByteButTheUnreservedOnes) {
  EXPECT_EQ(eng::HttpClient::withQuery("http://h/p", {}), "http://h/p");
  // A space becomes %20, not a plus sign, and a character of several UTF-8 bytes is escaped byte
  // by byte in upper case hex.
  EXPECT_EQ(eng::HttpClient::percentEncode("aZ9-._~ &=+%#\xE4\xBD\xA0"), "aZ9-._~%20%26%3D%2B%25%23%E4%BD%A0");
}

}  // namespace
