/*
 * Stores settings as text in a one-table SQLite file, or in a map in memory while no file is open.
 * Typed getters and setters convert to and from text around find() and setString(). These two and
 * remove() reach the file through db(), which opens the named file on first need; at that moment
 * the values gathered in memory move into the file. After a failed try the map serves alone until
 * a file is named again.
 */
#include "engine/io/Preferences.h"

#include <sqlite3.h>

#include <charconv>
#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Values set before the file opens, and the whole store when it cannot be opened.
std::map<std::string, std::string, std::less<>>& memory() {
  static std::map<std::string, std::string, std::less<>> m;
  return m;
}

void store(sqlite3* db, std::string_view key, std::string_view value) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) log("preferences: cannot store {}", key);
  }
  sqlite3_finalize(st);
}
}  // namespace

Preferences& Preferences::get() {
  static Preferences p;
  return p;
}

Preferences::~Preferences() { close(); }

bool Preferences::open(const std::string& path) {
  openOnFirstUse(path);
  return openNamed();
}

void Preferences::openOnFirstUse(const std::string& path) {
  // close() clears `named_`, so the new name is set after it.
  close();
  named_ = path;
}

sqlite3* Preferences::db() const {
  if (!db_ && !named_.empty()) openNamed();
  return db_;
}

// One try: a file that does not open leaves the values in memory for the rest of the run.
bool Preferences::openNamed() const {
  // Emptied before the try, so db() does not try a failing file again at each access.
  const std::string path = std::exchange(named_, {});
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    log("preferences: cannot open {}", path);
    // SQLite usually hands out a handle even when opening fails, and it must still be closed.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Waits up to 2 seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // With the write-ahead log, NORMAL syncs only at checkpoints: a crash loses nothing committed and
  // the file is never damaged; a power cut may forget the last settings changed. Without it, the
  // file's first opening would wait for seven disk syncs.
  sqlite3_exec(db_,
               "PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL;"
               " CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  // Values set before opening win over those in the file. The map is then cleared, as find() no
  // longer looks there.
  for (auto& [k, v] : memory()) store(db_, k, v);
  memory().clear();
  return true;
}

void Preferences::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  named_.clear();
}

std::optional<std::string> Preferences::find(std::string_view key) const {
  sqlite3* open = db();
  if (!open) {
    auto it = memory().find(key);
    if (it == memory().end()) return std::nullopt;
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  std::optional<std::string> out;
  if (sqlite3_prepare_v2(open, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied before sqlite3_finalize(). The byte
      // count keeps zero bytes inside the value.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
  }
  sqlite3_finalize(st);
  return out;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto v = find(key);
  return v ? *v : std::string(fallback);
}

// from_chars() reads a leading number and ignores the rest: "12px" gives 12. Text with no leading
// number, or one too large for int, gives the fallback.
int Preferences::getInt(std::string_view key, int fallback) const {
  auto v = find(key);
  if (!v) return fallback;
  int out = fallback;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  return ec == std::errc{} ? out : fallback;
}

bool Preferences::getBool(std::string_view key, bool fallback) const {
  auto v = find(key);
  if (!v) return fallback;
  // Other stored text is false, whatever the fallback, which serves missing keys only.
  return *v == "true" || *v == "1";
}

double Preferences::getDouble(std::string_view key, double fallback) const {
  auto v = find(key);
  if (!v) return fallback;
  double out = fallback;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  return ec == std::errc{} ? out : fallback;
}

void Preferences::setDouble(std::string_view key, double value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same double, at most 24 characters, so it fits
  // the buffer: 0.1 is stored as "0.1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  setString(key, std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void Preferences::setString(std::string_view key, std::string_view value) {
  if (sqlite3* open = db()) store(open, key, value);
  else memory()[std::string(key)] = std::string(value);
}

void Preferences::remove(std::string_view key) {
  sqlite3* open = db();
  if (!open) {
    if (auto it = memory().find(key); it != memory().end()) memory().erase(it);
    return;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(open, "DELETE FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
}

}  // namespace eng
