/*
 * Drops files into the publish folder of a running server and reads them back over HTTP, both as
 * entries of the manifest and as plain downloads. The manifest follows the folder while the server
 * runs, so no restart is needed after a change.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServerHarness.h"

namespace cardduel::server::testing {
namespace {

// Creates missing parent folders first. The stream is a temporary that closes at the end of the
// statement, so the bytes are written before the next request.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class UpdateService : public ::testing::Test {
 protected:
  nlohmann::json manifest() {
    const auto [status, body] = get(server.httpPort(), "/update/version.json");
    EXPECT_EQ(status, 200);
    return nlohmann::json::parse(body);
  }

  ScratchFolder folder;
  CodeInbox inbox;
  InProcessServer server{testSettings(folder.path(), inbox)};
  std::filesystem::path published = folder.path() / "update";
};

TEST_F(UpdateService, TheBaseAddressLeadsToTheManifest) {
  const auto [status, body] = get(server.httpPort(), "/res");
  ASSERT_EQ(status, 200);
  const auto base = nlohmann::json::parse(body)["data"].get<std::string>();
  EXPECT_EQ(base, "http://127.0.0.1:" + std::to_string(server.httpPort()) + "/update");
  const auto empty = manifest();
  EXPECT_EQ(empty["GameVersion"], "1.0.0");
  EXPECT_TRUE(empty["asserts"].empty());
}

TEST_F(UpdateService, DroppedFilesArePublishedAndAChangeMovesTheVersionOn) {
  writeFile(published / "ui" / "img" / "logo.png", "abc");
  writeFile(published / "game64.zip", "zip64");
  writeFile(published / "game32.zip", "zip32");
  const auto first = manifest();
  // Each file maps to a digest and its size in bytes, here 3 for "abc".
  EXPECT_EQ(first["asserts"]["ui/img/logo.png"], nlohmann::json::array({"900150983cd24fb0d6963f7d28e17f72", 3}));
  // The 32 and 64 bit archives count as one package, named without the suffix.
  EXPECT_EQ(first["packages"], nlohmann::json::array({"game"}));
  // Three files appeared since 1.0.0, yet the version moves by one step.
  EXPECT_EQ(first["GameVersion"], "1.0.1");
  EXPECT_EQ(manifest()["GameVersion"], "1.0.1");  // unchanged files, same version

  EXPECT_EQ(get(server.httpPort(), "/update/ui/img/logo.png"), (std::pair<int, std::string>{200, "abc"}));

  writeFile(published / "ui" / "img" / "logo.png", "a changed picture");
  const auto second = manifest();
  EXPECT_EQ(second["GameVersion"], "1.0.2");
  EXPECT_EQ(second["asserts"]["ui/img/logo.png"][1], 17);
}

// The server's store lies one level above the publish folder. The paths try to reach it with plain
// dots, encoded dots and an encoded backslash, and get the same answer as a missing file.
TEST_F(UpdateService, OnlyFilesOfThePublishFolderAreServed) {
  for (const char* path :
       {"/update/../state.sqlite", "/update/%2e%2e/state.sqlite", "/update/missing.png", "/update/..%5cstate.sqlite"})
    EXPECT_EQ(get(server.httpPort(), path).first, 404) << path;
}

}  // namespace
}  // namespace cardduel::server::testing
