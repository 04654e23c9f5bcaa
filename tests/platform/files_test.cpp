/*
 * Checks FileUtils against a real folder on disk: which names it accepts for changes, how folders
 * are made, listed, renamed and removed, and how mounted archives join the search paths. Each test
 * gets a new fixture and so a new temporary folder, but the FileUtils object is shared by all.
 * Search paths set by one test must therefore be cleared after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "ZipFixture.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { files.setSearchPaths({}); }
  static void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  TempFolder folder;
  eng::FileUtils& files = eng::FileUtils::get();
};

TEST_F(FilesTest, NamesThatLeadOutOfTheWritableFolderAreRefused) {
  fs::create_directories(folder.path() / "URes");
  fs::create_symlink("/tmp", folder.path() / "URes" / "outside");
  // The empty name, "." and "URes/.." all mean the writable folder itself, which must not be
  // removed either. "UTmp/../../x" climbs out halfway, and "URes/outside/x" looks harmless as text
  // but leaves through the link made above.
  const std::vector<std::string> refused = {"", ".", "URes/..", "../x", "UTmp/../../x", "/etc", "URes/outside/x"};
  for (const auto& name : refused) {
    EXPECT_FALSE(files.insideWritable(name)) << name;
    EXPECT_FALSE(files.createDirectory(name)) << name;
    EXPECT_FALSE(files.removeDirectory(name)) << name;
  }
  EXPECT_FALSE(files.renameDirectory("URes", "../stolen"));
  EXPECT_TRUE(fs::exists("/tmp"));
  EXPECT_TRUE(files.insideWritable("UTmp/ui/a.png"));
  // An absolute path is accepted as long as it lies inside the writable folder.
  EXPECT_TRUE(files.insideWritable((folder.path() / "URes").string()));
}

TEST_F(FilesTest, FoldersAreMadeListedRenamedAndRemoved) {
  ASSERT_TRUE(files.createDirectory("UTmp/ui/MainScene"));
  write(folder.path() / "UTmp/version.json", "{}");
  write(folder.path() / "UTmp/ui/MainScene/a.csb", "abc");
  // Names come back relative to the listed folder, with subfolders searched too.
  EXPECT_EQ(files.listFiles("UTmp"), (std::vector<std::string>{"ui/MainScene/a.csb", "version.json"}));

  ASSERT_TRUE(files.createDirectory("URes"));
  EXPECT_FALSE(files.renameDirectory("UTmp", "URes")) << "an existing target stays";
  ASSERT_TRUE(files.removeDirectory("URes"));
  EXPECT_TRUE(files.removeDirectory("URes")) << "a missing folder counts as removed";
  ASSERT_TRUE(files.renameDirectory("UTmp", "URes"));
  EXPECT_FALSE(files.isDirectoryExist("UTmp"));
  EXPECT_EQ(files.fileSize((folder.path() / "URes/ui/MainScene/a.csb").string()), 3u);
}

TEST_F(FilesTest, AMountedArchiveIsFoundThroughTheSearchPaths) {
  const fs::path res = folder.path() / "res", ures = folder.path() / "URes";
  write(res / "ui/shipped.txt", "from the package");
  write(ures / "ui/both.txt", "loose file");
  testzip::Writer zip;
  zip.add("ui/packed.txt", "from the archive");
  zip.add("ui/both.txt", "archived copy");
  zip.add("ui/shipped.txt", "newer than the package");
  fs::create_directories(ures);
  zip.save(ures / "game64.zip");
  // The downloaded folder comes first, so what it holds hides shipped files of the same name.
  files.setSearchPaths({ures.string() + "/", res.string() + "/"});

  ASSERT_TRUE(files.mountArchive(ures / "game64.zip"));
  EXPECT_EQ(files.readText("ui/packed.txt"), "from the archive");
  // The search path ranks above the kind of source: an archive in the first folder beats a loose
  // file in the second. Within one folder the loose file wins.
  EXPECT_EQ(files.readText("ui/shipped.txt"), "newer than the package") << "searched in order";
  EXPECT_EQ(files.readText("ui/both.txt"), "loose file") << "a file on disk wins";
  EXPECT_EQ(files.fileSize("ui/packed.txt"), 16u);

  // Removing the downloaded folder takes its archives with it.
  ASSERT_TRUE(files.removeDirectory("URes"));
  // The archive must be unmounted along with its folder, or its names would still be found and the
  // shipped text would stay hidden.
  EXPECT_FALSE(files.isFileExist("ui/packed.txt"));
  EXPECT_EQ(files.readText("ui/shipped.txt"), "from the package");
}

TEST_F(FilesTest, SomethingThatIsNoArchiveIsNotMounted) {
  write(folder.path() / "URes/broken.zip", "not a zip at all");
  EXPECT_FALSE(files.mountArchive(folder.path() / "URes/broken.zip"));
  EXPECT_FALSE(files.mountArchive(folder.path() / "URes/absent.zip"));
}

}  // namespace
