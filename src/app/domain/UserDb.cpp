/*
 * Holds the last login in memory and writes its name and uid through two storage callbacks, either
 * of which may be empty. The constructor reads the record once; after that, memory is the source
 * and the store only receives writes.
 */
#include "app/domain/UserDb.h"

#include "app/domain/KeyValueStore.h"
#include "app/domain/StoredJson.h"

namespace cardduel {
namespace {

LastLogin readLastLogin(const std::optional<std::string>& text) {
  LastLogin last;
  if (!text) return last;
  const auto stored = readStoredObject(*text);
  if (!stored) return last;
  const StoredFields fields(*stored);
  fields.read("nameUser", last.nameUser);
  fields.read("uid", last.uid);
  return last;
}

}  // namespace

// Must use the member, as the parameter has been moved from by now.
UserDb::UserDb(Storage storage) : storage_(std::move(storage)) {
  if (storage_.fetch) last_ = readLastLogin(storage_.fetch(KeyUserLast));
}

void UserDb::setLastUser(const std::string& name, std::optional<std::uint32_t> uid, std::optional<std::string> token) {
  last_.nameUser = name;
  if (uid) last_.uid = uid;
  if (token) last_.token = std::move(token);
  // Built field by field so that the token stays out of the stored text. The uid written is the
  // one in memory, including one set by replaceSessionAccount.
  nlohmann::json stored = {{"nameUser", last_.nameUser}};
  if (last_.uid) stored["uid"] = *last_.uid;
  if (storage_.store) storage_.store(KeyUserLast, writeStored(stored));
}

void UserDb::replaceSessionAccount(std::uint32_t uid, std::string token) {
  last_.uid = uid;
  last_.token = std::move(token);
}

UserDb& UserDbSingleton() {
  static UserDb record(
      UserDb::Storage{[](const std::string& key) -> std::optional<std::string> {
                        // Any code but kOk counts as no record, so a failed read starts with an
                        // empty login.
                        auto fetched = KeyValueStore().getValue(key);
                        if (fetched.code != KeyValueStore::kOk) return std::nullopt;
                        return fetched.value;
                      },
                      // A failed write leaves the record in memory right for the running session.
                      [](const std::string& key, const std::string& value) { KeyValueStore().setValue(key, value); }});
  return record;
}

}  // namespace cardduel
