// SQLite behind the shared store logic: one file in WAL mode, every commit synchronous, a busy
// timeout so worker threads wait for each other's writes instead of failing.
#include <sqlite3.h>

#include <map>

#include "server/src/SqlStore.h"

namespace tarvik::server {

namespace {

class SqliteConnection final : public SqlConnection {
 public:
  SqliteConnection(const std::string& path, bool synchronousFull) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      throw StoreError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    Execute("PRAGMA journal_mode=WAL");
    Execute(synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
    // Reads through a memory map skip a system call per page; the top of the lists then stays in
    // the shared page cache however many players the file holds.
    Execute("PRAGMA mmap_size=1073741824");
    Execute("PRAGMA cache_size=-8192");
  }

  ~SqliteConnection() override {
    for (auto& [id, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  void Execute(std::string_view sql) override {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw StoreError("SQLite: " + message);
    }
  }

  void Prepare(int id, const std::string& sql) override {
    // "$n" becomes SQLite's numbered "?n", so the same query text serves both backends.
    std::string text = sql;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == '$' && text[i + 1] >= '0' && text[i + 1] <= '9') text[i] = '?';
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("SQLite prepare: ") + sqlite3_errmsg(db_));
    }
    if (auto old = statements_.find(id); old != statements_.end()) sqlite3_finalize(old->second);
    statements_[id] = stmt;
  }

  std::vector<SqlRow> Run(int id, const std::vector<SqlParam>& params) override {
    auto found = statements_.find(id);
    if (found == statements_.end()) throw StoreError("SQLite: statement not prepared");
    sqlite3_stmt* stmt = found->second;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      int rc;
      if (const auto* n = std::get_if<int64_t>(&params[i])) {
        rc = sqlite3_bind_int64(stmt, index, *n);
      } else {
        const auto& s = std::get<std::string>(params[i]);
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) throw StoreError(std::string("SQLite bind: ") + sqlite3_errmsg(db_));
    }
    std::vector<SqlRow> rows;
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw StoreError("SQLite: " + message);
      }
      SqlRow row;
      const int columns = sqlite3_column_count(stmt);
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))) : std::string());
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }

  // IMMEDIATE takes the write lock up front: two deferred transactions that both upgrade to
  // writing would deadlock and one would fail at once with SQLITE_BUSY.
  std::string_view BeginWrite() const override { return "BEGIN IMMEDIATE"; }
  std::string_view BeginRead() const override { return "BEGIN"; }
  std::string_view IdColumn() const override { return "INTEGER PRIMARY KEY"; }
  void LockForMigration() override {}

 private:
  sqlite3* db_ = nullptr;
  std::map<int, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, int connections, bool synchronousFull) {
  return std::make_unique<SqlStore>([path, synchronousFull] { return std::make_unique<SqliteConnection>(path, synchronousFull); },
                                    connections);
}

}  // namespace tarvik::server
