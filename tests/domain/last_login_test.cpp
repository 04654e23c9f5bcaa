/*
 * Checks how the last login is remembered: name and uid are written to storage, the token stays in
 * memory. Storage is a map behind two callbacks, so a second UserDb on the same map plays the part
 * of a restarted program.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/domain/UserDb.h"

namespace cardduel {
namespace {

// The callbacks hold a pointer to this object, so it must outlive the UserDb that uses them; tests
// declare it first for that reason.
struct MemoryStore {
  std::map<std::string, std::string> values;
  UserDb::Storage storage() {
    return {[this](const std::string& key) -> std::optional<std::string> {
              const auto found = values.find(key);
              if (found == values.end()) return std::nullopt;
              return found->second;
            },
            [this](const std::string& key, const std::string& value) { values[key] = value; }};
  }
};

TEST(LastLogin, StoresNameAndUidButNeverTheToken) {
  MemoryStore store;
  UserDb first(store.storage());
  EXPECT_EQ(first.userInfoLast().nameUser, "");
  EXPECT_FALSE(first.userInfoLast().uid);

  first.setLastUser("13800000000", 77, "secret-token");
  EXPECT_EQ(store.values.at("LAST_USER").find("secret"), std::string::npos);
  first.setLastUser("13800000000", std::nullopt, std::nullopt);
  EXPECT_EQ(first.userInfoLast().token, "secret-token") << "an absent token keeps the one of this run";
  EXPECT_EQ(first.userInfoLast().uid, 77u);

  UserDb restarted(store.storage());
  EXPECT_EQ(restarted.userInfoLast().nameUser, "13800000000");
  EXPECT_EQ(restarted.userInfoLast().uid, 77u);
  EXPECT_FALSE(restarted.userInfoLast().token) << "no token until the next login";

  // Changes the account of the running session without writing it, so a further restart finds 77
  // again.
  restarted.replaceSessionAccount(90, "registered");
  EXPECT_EQ(restarted.userInfoLast().uid, 90u);
  UserDb again(store.storage());
  EXPECT_EQ(again.userInfoLast().uid, 77u) << "the registration's account lives in memory only";
}

TEST(LastLogin, DamagedRecordLeavesItEmpty) {
  // Covers no text, broken JSON, JSON of another shape, fields of the wrong kind and a byte that
  // is not valid UTF-8. Each must read as an empty record without throwing.
  for (const std::string text : {"", "{", "null", "[\"a\"]", "{\"nameUser\": 5, \"uid\": -3}", "{\"uid\": \"\xff\"}"}) {
    MemoryStore store;
    store.values["LAST_USER"] = text;
    UserDb db(store.storage());
    EXPECT_EQ(db.userInfoLast().nameUser, "") << text;
    EXPECT_FALSE(db.userInfoLast().uid) << text;
  }
}

}  // namespace
}  // namespace cardduel
