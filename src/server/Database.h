// The server's state file: one SQLite connection shared by the HTTP and TCP threads, with every
// request run as one transaction that is on disk before its answer leaves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace cardduel::server {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One prepared statement. Values are always bound, never pasted into the SQL text.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view value);
  Statement& bindNull(int index);

  // Binds the arguments to places 1, 2, ... in order.
  template <class... Args>
  Statement& bindAll(const Args&... args) {
    int index = 1;
    (bindOne(index++, args), ...);
    return *this;
  }

  // True while a row is available.
  bool step();
  // Runs a statement that yields no rows.
  void run();

  std::int64_t integer(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;

 private:
  template <class T>
  void bindOne(int index, const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      bind(index, std::string_view(value));
    else
      bind(index, static_cast<std::int64_t>(value));
  }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  // Opens or creates the file in write-ahead mode with full syncs, so that a committed transaction
  // survives the process being killed.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs work inside one transaction: committed when it returns, rolled back when it throws. Calls
  // from several threads take turns.
  template <class Work>
  auto transaction(Work&& work) {
    std::lock_guard lock(mutex_);
    execute("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        execute("COMMIT");
      } else {
        auto result = work();
        execute("COMMIT");
        return result;
      }
    } catch (...) {
      execute("ROLLBACK");
      throw;
    }
  }

  // For statements inside a transaction.
  Statement prepare(std::string_view sql) { return Statement(db_, sql); }
  void execute(std::string_view sql);
  std::int64_t lastInsertId() const;
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
  std::recursive_mutex mutex_;
};

}  // namespace cardduel::server
