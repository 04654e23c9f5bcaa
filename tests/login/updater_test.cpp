#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>

#include "platform/TempFolder.h"
#include "app/utils/Updater.h"
#include "engine/io/FileUtils.h"

using namespace cardduel;

namespace {

constexpr const char* kHead = "http://update.test/res";
constexpr const char* kBase = "http://update.test/update";

// The update service as the updater sees it: requests wait until the test answers them.
class FakeService : public UpdateTransport {
 public:
  struct Pending {
    std::string url;
    double timeout;
    Progress progress;
    Done done;
  };
  void get(const std::string& url, double timeout, Progress progress, Done done) override {
    pending.push_back({url, timeout, std::move(progress), std::move(done)});
    urls.push_back(url);
  }
  void answer(long status, const std::string& body) {
    Pending p = std::move(pending.front());
    pending.pop_front();
    p.done({true, status, body});
  }
  // Answers the request of that file with its published bytes (or others).
  void serve(const std::string& path, const std::optional<std::string>& bytes = std::nullopt) {
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if (it->url == std::string(kBase) + "/" + path) {
        Pending p = std::move(*it);
        pending.erase(it);
        const std::string body = bytes.value_or(files.at(path));
        if (p.progress) p.progress(static_cast<std::int64_t>(body.size() / 2));
        p.done({true, 200, body});
        return;
      }
    ADD_FAILURE() << "no request for " << path;
  }
  std::string manifest(const std::string& version) const {
    nlohmann::json asserts = nlohmann::json::object();
    for (const auto& [path, bytes] : files)
      asserts[path] = {eng::FileUtils::md5OfData(bytes), bytes.size()};
    return nlohmann::json{{"EngineVersion", "1.0.0"}, {"EngineVersion_ios", "1.0.0"}, {"GameVersion", version},
                          {"asserts", asserts}, {"packages", nlohmann::json::array()}}
        .dump();
  }
  std::deque<Pending> pending;
  std::vector<std::string> urls;
  std::map<std::string, std::string> files;
};

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writable.write("res/version.json", R"({"EngineVersion":"1.0.0","EngineVersion_ios":"1.0.0","GameVersion":"1.0.0",
                                          "asserts":{},"packages":[]})");
    eng::FileUtils::get().setResourceRoot(writable.path() / "res");
    service->files = {{"ui/LoginScene/bg.png", "new background"}, {"data/table.json", "{\"a\":1}"}};
    device.transport = service;
    device.online = [this] { return online; };
    device.onWifi = [] { return true; };
    device.everyFrame = [this](std::function<bool()> job) { pump = std::move(job); };
    update_files::setSearchPaths();
  }
  void TearDown() override { eng::FileUtils::get().setSearchPaths({}); }

  std::shared_ptr<UpdateCheck> check() {
    auto c = std::make_shared<UpdateCheck>(device, kHead, [this](const UpdateReport& r) {
      reports.push_back(r);
      if (r.start) start = r.start;
    });
    c->run();
    return c;
  }
  void headAndManifest(const std::string& version) {
    service->answer(200, nlohmann::json{{"code", 200}, {"data", kBase}}.dump());
    service->answer(200, service->manifest(version));
  }
  void frames(int n) {
    for (int i = 0; i < n && pump; ++i)
      if (!pump()) pump = nullptr;
  }
  int lastCode() const { return reports.empty() ? 0 : reports.back().code; }

  TempFolder writable;
  std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
  UpdaterDevice device;
  bool online = true;
  std::vector<UpdateReport> reports;
  std::function<void()> start;
  std::function<bool()> pump;
};

TEST_F(UpdaterTest, AnEqualVersionIsDoneWithoutFetchingFiles) {
  auto c = check();
  headAndManifest("1.0.0");
  EXPECT_EQ(lastCode(), UpdateReport::kDone);
  EXPECT_EQ(service->urls, (std::vector<std::string>{kHead, std::string(kBase) + "/version.json"}));
}

TEST_F(UpdaterTest, FailuresOfTheCheckReportTheirCodes) {
  online = false;
  check();
  EXPECT_EQ(lastCode(), UpdateReport::kNoInternet);
  EXPECT_FALSE(reports.back().param1);

  online = true;
  auto c = check();
  service->answer(404, "");
  EXPECT_EQ(lastCode(), UpdateReport::kHttpStatus);
  EXPECT_EQ(reports.back().param1, 404);

  for (const std::string& head : {std::string("not json"), std::string(R"({"data":"file:///etc"})"),
                                  std::string(R"({"code":200})")}) {
    c = check();
    service->answer(200, head);
    EXPECT_EQ(lastCode(), UpdateReport::kRequestFailed) << head;
    EXPECT_EQ(service->pending.size(), 0u) << "nothing is asked of an address that is not http(s)";
  }

  c = check();
  service->answer(200, nlohmann::json{{"data", kBase}}.dump());
  service->answer(200, R"({"GameVersion":"9.0.0","asserts":{"../../outside":[")" + std::string(32, 'a') + R"(",1]}})");
  EXPECT_EQ(lastCode(), UpdateReport::kRequestFailed);
  EXPECT_FALSE(writable.has("UTmp/version.json")) << "an unsafe manifest is not staged";
}

TEST_F(UpdaterTest, ADownloadChecksEveryFileAndInstallsOnlyWhatTheManifestLists) {
  writable.write("URes/old.png", "from an older update");
  writable.write("UTmp/stray.lua", "left by someone else");
  auto c = check();
  headAndManifest("1.0.1");
  ASSERT_EQ(lastCode(), UpdateReport::kOfferWifi);
  EXPECT_EQ(reports.back().param1, 14 + 7);
  start();
  EXPECT_FALSE(writable.has("URes")) << "the old download goes when the new one starts";
  frames(2);
  ASSERT_EQ(service->pending.size(), 2u);
  EXPECT_DOUBLE_EQ(service->pending.front().timeout, 10);
  service->serve("ui/LoginScene/bg.png", std::string("tampered bytes"));
  EXPECT_FALSE(writable.has("UTmp/ui/LoginScene/bg.png")) << "bytes that miss their md5 are not written";
  service->serve("data/table.json");
  frames(1);
  service->serve("ui/LoginScene/bg.png");
  frames(1);

  EXPECT_EQ(lastCode(), UpdateReport::kDone);
  EXPECT_EQ(writable.read("URes/ui/LoginScene/bg.png"), "new background");
  EXPECT_TRUE(writable.has("URes/version.json"));
  EXPECT_FALSE(writable.has("URes/stray.lua")) << "an unlisted file never enters the downloaded folder";
  EXPECT_FALSE(writable.has("URes/old.png"));
  EXPECT_FALSE(writable.has("UTmp"));
  EXPECT_EQ(update_files::localManifest()->gameVersion, "1.0.1");
  EXPECT_EQ(eng::FileUtils::get().readText("ui/LoginScene/bg.png"), "new background");
}

TEST_F(UpdaterTest, AnInterruptedDownloadResumesWithWhatWasStaged) {
  auto first = check();
  headAndManifest("1.0.1");
  start();
  frames(2);
  service->serve("data/table.json");
  first.reset();  // the process ends here
  service->pending.clear();
  pump = nullptr;
  EXPECT_FALSE(writable.has("URes"));

  service->urls.clear();
  auto second = check();
  headAndManifest("1.0.1");
  EXPECT_EQ(reports.back().param1, 14) << "the staged file is not fetched again";
  start();
  frames(3);
  ASSERT_EQ(service->pending.size(), 1u);
  service->serve("ui/LoginScene/bg.png");
  frames(1);
  EXPECT_EQ(lastCode(), UpdateReport::kDone);
  EXPECT_EQ(writable.read("URes/data/table.json"), "{\"a\":1}");
}

TEST_F(UpdaterTest, ErrorsRiseAndFallAndTheDownloadGivesUpOnlyWhenNothingIsInFlight) {
  service->files.clear();
  for (int i = 0; i < 6; ++i) service->files["f" + std::to_string(i)] = "bytes " + std::to_string(i);
  auto c = check();
  headAndManifest("1.0.1");
  start();
  frames(5);
  ASSERT_EQ(service->pending.size(), 5u) << "at most five requests in flight, one started a frame";
  for (int i = 0; i < 4; ++i) service->answer(500, "");
  service->serve("f4");  // one success lowers the count to 3
  frames(2);
  EXPECT_EQ(service->pending.size(), 2u);
  while (!service->pending.empty()) service->answer(500, "");  // 5 errors, nothing in flight
  frames(1);
  EXPECT_EQ(lastCode(), UpdateReport::kRequestFailed);
  EXPECT_EQ(reports.back().param1, UpdateCheck::kGaveUp);
  EXPECT_FALSE(pump);
  EXPECT_FALSE(writable.has("URes"));
  EXPECT_TRUE(writable.has("UTmp/f4")) << "what was fetched stays staged";
}

TEST_F(UpdaterTest, AnEmptyDifferenceStillOffersAndInstalls) {
  service->files.clear();
  auto c = check();
  headAndManifest("1.0.1");
  EXPECT_EQ(reports.back().param1, 0);
  start();
  frames(1);
  EXPECT_EQ(lastCode(), UpdateReport::kDone);
  EXPECT_TRUE(writable.has("URes/version.json"));
}

}  // namespace
