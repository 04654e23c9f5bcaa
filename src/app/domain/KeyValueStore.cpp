/*
 * Keeps text pairs in one SQLite table through a single process-wide handle. setValue and delValue
 * pass their statement to writeStep, which wraps it in open, BEGIN, commit or rollback, and on
 * desktops close; getValue follows the same open and close pattern without an explicit
 * transaction. Results are SQLite codes, and firstFailure keeps a later clean-up step from hiding
 * the error that came first.
 */
#include "app/domain/KeyValueStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/io/FileUtils.h"

namespace cardduel {

namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
// The conflict clause relies on key being the primary key: a second store under the same key
// replaces the value instead of failing.
constexpr const char* kStore = "INSERT INTO data(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kFetch = "SELECT value FROM data WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM data WHERE key = ?1";
// How long SQLite keeps retrying when another connection holds the lock, before it answers
// SQLITE_BUSY.
constexpr int kBusyMilliseconds = 2000;

// UNQ_DB: the handle while the store is open.
sqlite3*& handle() {
  static sqlite3* db = nullptr;
  return db;
}

int firstFailure(int first, int next) { return first != SQLITE_OK ? first : next; }

void bindText(sqlite3_stmt* st, int index, std::string_view text) {
  // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT makes
  // SQLite copy the text, so the view may end before the statement does.
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs one statement with its key (and value); answers the statement's code.
int run(const char* sql, std::string_view key, std::optional<std::string_view> value = std::nullopt) {
  sqlite3* db = handle();
  if (!db) return SQLITE_MISUSE;
  sqlite3_stmt* st = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (code == SQLITE_OK) {
    bindText(st, 1, key);
    if (value) bindText(st, 2, *value);
    code = sqlite3_step(st);
    // A finished write answers SQLITE_DONE, which is mapped to 0 so that callers can treat any
    // other code as failure.
    code = code == SQLITE_DONE ? SQLITE_OK : code;
  }
  sqlite3_finalize(st);
  return code;
}

}  // namespace

bool KeyValueStore::opensPerCall() { return !eng::host().isPhone(); }

bool KeyValueStore::isOpen() { return handle() != nullptr; }

int KeyValueStore::open() {
  if (handle()) return SQLITE_OK;
  const std::string path = eng::FileUtils::get().writablePath() + kFileName;
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // A file that is not a store shows here, not at open.
    code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) {
    eng::log("key-value store: cannot open {} ({})", path, sqlite3_errstr(code));
    // SQLite usually hands out a handle even when opening fails, and it has to be released too;
    // closing null does nothing.
    sqlite3_close(db);
    return code;
  }
  handle() = db;
  return SQLITE_OK;
}

int KeyValueStore::commit() {
  sqlite3* db = handle();
  if (!db) return SQLITE_MISUSE;
  if (sqlite3_get_autocommit(db)) return SQLITE_OK;  // nothing pending
  const int code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // A failed COMMIT, for example on a busy file, can leave the transaction open, and the next
  // BEGIN would then fail.
  if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

int KeyValueStore::close() {
  sqlite3* db = handle();
  if (!db) return SQLITE_OK;
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  handle() = nullptr;
  return sqlite3_close(db);
}

// Open (desktops), begin, the step, commit, close (desktops): the first failure wins, and a
// failed step leaves the stored data as it was.
template <class Step>
int KeyValueStore::writeStep(Step&& step) {
  const bool perCall = opensPerCall();
  int code = open();
  if (code == SQLITE_OK) {
    // IMMEDIATE takes the write lock at the start, so a lock conflict shows before the step runs.
    code = sqlite3_exec(handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
      code = step();
      code = code == SQLITE_OK ? commit() : firstFailure(code, sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr));
    }
  }
  // Runs after failures as well, so a desktop call leaves no handle behind.
  if (perCall) code = firstFailure(code, close());
  return code;
}

int KeyValueStore::setValue(std::string_view key, std::string_view value) {
  return writeStep([&] { return run(kStore, key, value); });
}

int KeyValueStore::delValue(std::string_view key) {
  return writeStep([&] { return run(kDelete, key); });
}

KeyValueStore::Fetched KeyValueStore::getValue(std::string_view key) {
  const bool perCall = opensPerCall();
  Fetched out;
  out.code = open();
  if (out.code == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    out.code = sqlite3_prepare_v2(handle(), kFetch, -1, &st, nullptr);
    if (out.code == SQLITE_OK) {
      bindText(st, 1, key);
      const int step = sqlite3_step(st);
      // No row means SQLITE_DONE: the code stays 0 and the value stays empty, which tells a
      // missing key from a stored empty text.
      if (step == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      } else if (step != SQLITE_DONE) {
        out.code = step;
      }
    }
    // Has to precede close(), since sqlite3_close refuses with SQLITE_BUSY while a statement is
    // still open.
    sqlite3_finalize(st);
  }
  if (perCall) out.code = firstFailure(out.code, close());
  return out;
}

}  // namespace cardduel
