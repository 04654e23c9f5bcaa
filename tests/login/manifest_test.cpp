#include <gtest/gtest.h>

#include <map>

#include "app/utils/UpdaterDifference.h"
#include "app/utils/UpdaterManifest.h"

using namespace cardduel;

namespace {

const std::string kMd5A(32, 'a');
const std::string kMd5B(32, 'b');
const std::string kMd5C(32, 'c');

TEST(Manifest, VersionsCompareTheirFirstThreeNumbers) {
  struct Case {
    const char* current;
    const char* candidate;
    bool newer;
  };
  const Case cases[] = {
      {"1.2.9", "1.2.10", true}, {"1.2.3.4", "1.2.3.5", false}, {"1.2.3", "1.2.3", false},
      {"2.0.0", "1.9.9", false}, {"1.0", "1.0.1", true},        {"", "0.0.1", true},
      {"1.x.0", "1.0.0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isNewerVersion(c.current, c.candidate), c.newer) << c.current << " -> " << c.candidate;
}

TEST(Manifest, PathsThatCouldLeaveTheFolderAreRefused) {
  for (const char* bad : {"", "/etc/passwd", "../x", "ui/../../x", "ui\\x.png", "C:/x", "ui//x", "./x", "ui/.", "x/"})
    EXPECT_FALSE(isSafeManifestPath(bad)) << bad;
  for (const char* good : {"version.json", "ui/LoginScene/bg.png", "game64.zip", "a..b/c"})
    EXPECT_TRUE(isSafeManifestPath(good)) << good;
}

TEST(Manifest, OnlyHttpAddressesAreFollowed) {
  EXPECT_TRUE(isHttpAddress("http://127.0.0.1:7015/update"));
  EXPECT_TRUE(isHttpAddress("https://example.org/u"));
  for (const char* bad : {"file:///etc", "ftp://x/y", "http://", "javascript:x", "/update", "HTTP:x"})
    EXPECT_FALSE(isHttpAddress(bad)) << bad;
}

TEST(Manifest, ParsesAndRefusesWholeManifests) {
  const auto ok = parseManifest(R"({"EngineVersion":"1.0.0","EngineVersion_ios":"1.0.1","GameVersion":"1.0.3",
      "asserts":{"ui/a.png":[")" + std::string(32, 'A') + R"(",12]},"packages":["game"]})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->gameVersion, "1.0.3");
  EXPECT_EQ(ok->asserts.at("ui/a.png").md5, kMd5A) << "digests compare in lower case";
  EXPECT_EQ(ok->asserts.at("ui/a.png").size, 12u);
  EXPECT_EQ(ok->packages, std::vector<std::string>{"game"});

  const std::string md5 = "\"" + kMd5A + "\"";
  for (const std::string& bad : {std::string("not json"), std::string("[]"),
                                 R"({"asserts":{"../x":[)" + md5 + ",1]}}",
                                 R"({"asserts":{"/abs":[)" + md5 + ",1]}}",
                                 R"({"asserts":{"a\\b":[)" + md5 + ",1]}}",
                                 std::string(R"({"asserts":{"a":["nothex",1]}})"),
                                 R"({"asserts":{"a":[)" + md5 + ",-1]}}",
                                 std::string(R"({"packages":["../evil"]})")})
    EXPECT_FALSE(parseManifest(bad)) << bad;
}

TEST(Manifest, TimeOutsGrowWithTheFileAndWidthsFollowTheProcessor) {
  EXPECT_DOUBLE_EQ(downloadTimeout(1048576), 102.4);
  EXPECT_DOUBLE_EQ(downloadTimeout(50000), 10);
  EXPECT_EQ(processorWidth("x86_64"), "64");
  EXPECT_EQ(processorWidth("arm64"), "64");
  EXPECT_EQ(processorWidth("armv7"), "32");
  EXPECT_EQ(archiveName("game", "32"), "game32.zip");
}

// A device of one width, with what the search paths and the staging folder hold.
struct Device {
  std::string width = "64";
  std::map<std::string, FoundFile> found;
  std::map<std::string, std::string> staged;

  UpdateDifference diff(const UpdateManifest& local, const UpdateManifest& server) const {
    DifferenceInputs inputs{width,
                            [this](const std::string& p) { return found.count(p) ? found.at(p) : FoundFile{}; },
                            [this](const std::string& p) -> std::optional<std::string> {
                              if (!staged.count(p)) return std::nullopt;
                              return staged.at(p);
                            }};
    return manifestDifference(local, server, inputs);
  }
};

std::vector<std::string> paths(const UpdateDifference& d) {
  std::vector<std::string> out;
  for (const auto& e : d.fetch) out.push_back(e.path);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Difference, FetchesChangedAndNewFilesAndKeepsCurrentDownloads) {
  UpdateManifest local, server;
  local.asserts = {{"changed.png", {kMd5A, 10}}, {"same_pkg.png", {kMd5A, 10}}, {"same_dl.png", {kMd5A, 10}},
                   {"damaged.png", {kMd5A, 10}}, {"gone.png", {kMd5A, 10}}};
  server.asserts = {{"changed.png", {kMd5B, 20}}, {"same_pkg.png", {kMd5A, 10}}, {"same_dl.png", {kMd5A, 10}},
                    {"damaged.png", {kMd5A, 10}}, {"new.png", {kMd5C, 30}}};
  server.packages = {"game"};
  Device device;
  device.found["same_pkg.png"] = {FoundFile::Where::Elsewhere, {}};
  device.found["same_dl.png"] = {FoundFile::Where::Downloaded, kMd5A};
  device.found["damaged.png"] = {FoundFile::Where::Downloaded, kMd5C};

  const auto d = device.diff(local, server);
  EXPECT_EQ(paths(d), (std::vector<std::string>{"changed.png", "damaged.png", "new.png"}));
  EXPECT_EQ(d.keep, std::vector<std::string>{"same_dl.png"});
  EXPECT_EQ(d.totalSize, 60u);
  EXPECT_EQ(d.packages, std::vector<std::string>{"game"});
}

TEST(Difference, ArchivesOfTheOtherWidthAndStagedFilesAreNeverFetched) {
  UpdateManifest local, server;
  server.asserts = {{"game64.zip", {kMd5A, 100}}, {"game32.zip", {kMd5A, 90}}, {"game.zip", {kMd5A, 5}},
                    {"staged.png", {kMd5B, 7}}, {"stale.png", {kMd5B, 8}}};
  Device device;
  device.width = "32";
  device.staged["staged.png"] = kMd5B;
  device.staged["stale.png"] = kMd5A;

  const auto d = device.diff(local, server);
  EXPECT_EQ(paths(d), (std::vector<std::string>{"game32.zip", "stale.png"}));
  EXPECT_EQ(d.totalSize, 98u);
}

TEST(Difference, EqualManifestsFetchNothing) {
  UpdateManifest m;
  m.asserts = {{"a.png", {kMd5A, 1}}};
  Device device;
  device.found["a.png"] = {FoundFile::Where::Elsewhere, {}};
  const auto d = device.diff(m, m);
  EXPECT_TRUE(d.fetch.empty());
  EXPECT_EQ(d.totalSize, 0u);
}

}  // namespace
