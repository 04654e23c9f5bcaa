// The per-user preferences store: string keys with text, integer and boolean values, kept in a
// small SQLite file in the writable folder and written at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace eng {

class Preferences {
 public:
  static Preferences& get();
  // Opens (creating) the store file; until then, values live in memory only.
  bool open(const std::string& path);
  // Names the store file and opens it at the first read or write: a first start makes the file
  // (and waits for its disk syncs) only when something needs a setting, not before its first frame.
  void openOnFirstUse(const std::string& path);
  void close();

  std::optional<std::string> find(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  int getInt(std::string_view key, int fallback = 0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  double getDouble(std::string_view key, double fallback = 0) const;
  void setString(std::string_view key, std::string_view value);
  void setInt(std::string_view key, int value) { setString(key, std::to_string(value)); }
  void setBool(std::string_view key, bool value) { setString(key, value ? "true" : "false"); }
  void setDouble(std::string_view key, double value);
  void remove(std::string_view key);

  ~Preferences();

 private:
  // The open store, opening the named file first if there is one; null when none opens.
  sqlite3* db() const;
  bool openNamed() const;

  mutable sqlite3* db_ = nullptr;
  mutable std::string named_;  // the file to open at first use
};

}  // namespace eng
