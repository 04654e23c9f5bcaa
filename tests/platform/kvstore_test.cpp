/*
 * Runs the key-value store and the preferences against real SQLite files in temporary folders. The
 * installed host decides how the key-value store treats its file: a desktop closes it after each
 * call, a phone keeps it open, so tests that need a phone install one before their first call.
 * Whether the file is open is asked of the class and not of an object. Results are SQLite codes
 * with 0 for success, and several tests spoil the file, its folder or its table to see which code
 * comes back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TempFolder.h"
#include "app/domain/KeyValueStore.h"
#include "app/utils/PreferenceValues.h"
#include "engine/host/Host.h"
#include "engine/io/Preferences.h"

using cardduel::KeyValueStore;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::installHost(eng::makeHost(eng::HostKind::Desktop)); }
  void TearDown() override {
    // Phone tests leave the file open, and TearDown runs before the fixture's members are
    // destroyed, so the handle is closed before the folder goes.
    KeyValueStore::close();
    eng::installHost(eng::makeHost(eng::HostKind::Desktop));
  }
  std::filesystem::path file() const { return folder.path() / KeyValueStore::kFileName; }
  // Runs `fn` in a child that dies without closing anything, as a killed game would.
  static void inKilledChild(const std::function<void()>& fn) {
    // Only the files pass from child to parent: the child always exits with 0 and its memory is
    // lost, so the caller must check what was written.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      fn();
      // Unlike exit, _exit runs no static destructors or exit handlers, so nothing gets a late
      // chance to close or commit.
      _exit(0);
    }
    int status = 0;
    // Waits until the child is gone, so the parent reads only after its last write. A child ended
    // by a signal fails the check below.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
  }
  // Declared before the store, so it is destroyed after it.
  TempFolder folder;
  KeyValueStore store;
};

TEST_F(StoreTest, DesktopStoresFetchesAndDeletesWithTheFileClosedBetweenCalls) {
  EXPECT_EQ(store.setValue("LAST_USER", R"({"name":"13800000000","uid":7})"), 0);
  EXPECT_FALSE(KeyValueStore::isOpen());
  auto fetched = store.getValue("LAST_USER");
  EXPECT_EQ(fetched.code, 0);
  EXPECT_EQ(fetched.value, R"({"name":"13800000000","uid":7})");
  EXPECT_FALSE(KeyValueStore::isOpen());

  // A key that was never stored is no error: the code is 0 and the value is empty, which sets it
  // apart from a failed read.
  auto missing = store.getValue("never stored");
  EXPECT_EQ(missing.code, 0);
  EXPECT_FALSE(missing.value);

  EXPECT_EQ(store.setValue("LAST_USER", "second"), 0);
  EXPECT_EQ(store.getValue("LAST_USER").value, "second");

  // Deleting opens, commits and closes like storing: a new object on a new handle sees it gone.
  EXPECT_EQ(store.delValue("LAST_USER"), 0);
  EXPECT_FALSE(KeyValueStore::isOpen());
  EXPECT_FALSE(KeyValueStore().getValue("LAST_USER").value);
}

TEST_F(StoreTest, PhoneKeepsTheFileOpenAndCommitsEveryWrite) {
  eng::installHost(eng::makeHost(eng::HostKind::Android));
  EXPECT_EQ(store.setValue("k", "v"), 0);
  EXPECT_TRUE(KeyValueStore::isOpen());
  // Deleting a key that does not exist also counts as success.
  EXPECT_EQ(store.delValue("gone"), 0);
  EXPECT_EQ(store.getValue("k").value, "v");
  EXPECT_TRUE(KeyValueStore::isOpen());
}

TEST_F(StoreTest, AFileThatIsNoStoreFailsEveryCallWithItsOwnCode) {
  // SQLite reads the header only when it first needs the file, so the open itself can succeed and
  // the error come from a later statement. The handle must be closed on that path too.
  std::ofstream(file()) << "this is not a database file, just some bytes that happen to be here....";
  EXPECT_EQ(store.setValue("k", "v"), SQLITE_NOTADB);
  EXPECT_EQ(store.getValue("k").code, SQLITE_NOTADB);
  EXPECT_EQ(store.delValue("k"), SQLITE_NOTADB);
  EXPECT_FALSE(KeyValueStore::isOpen());
}

TEST_F(StoreTest, AFolderThatCannotHoldTheFileFailsToOpen) {
  std::ofstream(folder.path() / "plain") << "x";
  // The writable path now names a plain file, and no file can be created beneath one.
  eng::FileUtils::get().setWritablePath((folder.path() / "plain").string());
  EXPECT_EQ(store.setValue("k", "v"), SQLITE_CANTOPEN);
  EXPECT_EQ(store.getValue("k").code, SQLITE_CANTOPEN);
}

TEST_F(StoreTest, AFailedStoreReportsItselfAndKeepsTheOldValue) {
  ASSERT_EQ(store.setValue("k", "old"), 0);
  // A file left by a build that allowed only short values.
  sqlite3* db = nullptr;
  // The desktop store has closed its file by now, so this second connection can replace the table
  // without meeting a lock.
  sqlite3_open(file().c_str(), &db);
  sqlite3_exec(db,
               "DROP TABLE data; CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT NOT NULL CHECK(length(value) < 5));"
               "INSERT INTO data VALUES('k', 'old');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // The table takes values under 5 characters: "old" has 3 and passes, this one has 13 and is
  // refused. The failed write must leave the old row in place.
  EXPECT_EQ(store.setValue("k", "much too long"), SQLITE_CONSTRAINT);
  EXPECT_EQ(store.getValue("k").value, "old");
  EXPECT_FALSE(KeyValueStore::isOpen());
}

TEST_F(StoreTest, AWriteSurvivesTheGameBeingKilled) {
  eng::installHost(eng::makeHost(eng::HostKind::Ios));
  // A phone host keeps the file open between calls, so the child dies with an open handle.
  inKilledChild([] {
    KeyValueStore().setValue("LAST_USER", "kept");
    eng::Preferences::get().open(eng::FileUtils::get().writablePath() + "preferences.db");
    eng::Preferences::get().setString("GUUID", "42");
  });
  EXPECT_EQ(store.getValue("LAST_USER").value, "kept");
  // A new object, because the child opened the shared one only in its own copy of the memory.
  eng::Preferences prefs;
  ASSERT_TRUE(prefs.open((folder.path() / "preferences.db").string()));
  EXPECT_EQ(prefs.getString("GUUID"), "42");
}

TEST(PreferenceValues, EachKindReadsBackAndAMissingKeyGivesTheStoresEmptyValue) {
  TempFolder folder;
  eng::Preferences& prefs = eng::Preferences::get();
  // The functions under test take no store, so the shared one is opened on a temporary file, and
  // closed again at the end.
  ASSERT_TRUE(prefs.open((folder.path() / "prefs.db").string()));
  using cardduel::PrefKind;
  using cardduel::PrefValue;
  // 2.5 and 1.25 are exact in binary, so they can be compared for equality after the round trip.
  const std::vector<std::pair<PrefValue, PrefKind>> cases = {
      {true, PrefKind::Bool}, {2.5, PrefKind::Double}, {1.25f, PrefKind::Float}, {-7, PrefKind::Int},
      {std::string("text"), PrefKind::String}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string key = "key" + std::to_string(i);
    cardduel::gsaveValeForKey(cases[i].first, key);
    EXPECT_EQ(cardduel::ggetValeForKey(key, cases[i].second), cases[i].first) << key;
  }
  EXPECT_EQ(cardduel::ggetValeForKey("missing", PrefKind::Int), PrefValue(0));
  EXPECT_EQ(cardduel::ggetValeForKey("missing", PrefKind::String), PrefValue(std::string()));
  prefs.close();
}

// A store named for its first use makes no file until a setting is read; then it holds what was
// set before, which a later opening of the same file reads back.
TEST(PreferencesFile, OpensAtTheFirstReadAndKeepsWhatWasSetBefore) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "preferences.db";
  eng::Preferences prefs;
  prefs.setString("early", "1");  // before the store has a file
  prefs.openOnFirstUse(path.string());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(prefs.getString("early"), "1");
  EXPECT_TRUE(std::filesystem::exists(path));
  prefs.setInt("later", 7);
  prefs.close();
  ASSERT_TRUE(prefs.open(path.string()));
  EXPECT_EQ(prefs.getString("early"), "1");
  EXPECT_EQ(prefs.getInt("later"), 7);
  prefs.close();
}

}  // namespace
