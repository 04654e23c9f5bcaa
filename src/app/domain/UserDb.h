// The account of the last successful login: its name and uid, kept on the
// device under "LAST_USER" so that the next start knows them, and its token,
// kept in memory only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cardduel {

struct LastLogin {
  std::string nameUser;
  std::optional<std::uint32_t> uid;
  std::optional<std::string> token;  // never stored
};

class UserDb {
 public:
  static constexpr const char* KeyUserLast = "LAST_USER";

  // Where the record is kept: a fetch that answers the stored text of a key
  // (nothing when it has none) and a store that writes and commits one.
  struct Storage {
    std::function<std::optional<std::string>(const std::string& key)> fetch;
    std::function<void(const std::string& key, const std::string& value)> store;
  };

  // Loads the stored record; a missing or damaged one leaves it empty.
  explicit UserDb(Storage storage);

  const LastLogin& userInfoLast() const { return last_; }
  // A successful login: an absent uid or token keeps the one before. Stores
  // name and uid.
  void setLastUser(const std::string& name, std::optional<std::uint32_t> uid, std::optional<std::string> token);
  // The account that a registration in this run bound: replaces uid and token
  // in memory only.
  void replaceSessionAccount(std::uint32_t uid, std::string token);

 private:
  Storage storage_;
  LastLogin last_;
};

// The one last-login record of the process, on the device's key-value store; loaded on first use.
UserDb& UserDbSingleton();

}  // namespace cardduel
