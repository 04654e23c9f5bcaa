// The local key-value store: text values under text keys in "collectable.qz" in the writable
// folder, every write committed at once. Desktops open the file for each call and close it after;
// phones open it on first use and keep it open for the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cardduel {

class KeyValueStore {
 public:
  static constexpr int kOk = 0;
  static constexpr const char* kFileName = "collectable.qz";

  // A fetch: `code` 0 is success; a missing key is success without a value.
  struct Fetched {
    int code = kOk;
    std::optional<std::string> value;
  };

  virtual ~KeyValueStore() = default;

  // Each answers the first failure of its steps (open, store, commit, close), 0 when all worked.
  int setValue(std::string_view key, std::string_view value);
  Fetched getValue(std::string_view key);
  int delValue(std::string_view key);

  // The one handle shared by every store object of the process.
  static int open();
  static int commit();
  static int close();
  static bool isOpen();

 private:
  static bool opensPerCall();
  template <class Step>
  static int writeStep(Step&& step);
};

}  // namespace cardduel
