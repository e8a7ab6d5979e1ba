// SQLite behind the shared store logic: one file in WAL mode, every commit synchronous, a busy
// timeout so worker threads wait for each other's writes instead of failing, and the log's pages
// moved into the database file by a thread of its own.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "server/src/SqlStore.h"

namespace tarvik::server {

namespace {

sqlite3* OpenFile(const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw StoreError("cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db, 10000);
  return db;
}

// Copies the write-ahead log into the database file whenever the log has grown by a thousand pages
// (what SQLite would do itself, inside the commit that crossed the mark). A passive checkpoint
// never holds up a writer, so a score's commit waits for its own flush alone.
class Checkpointer {
 public:
  static constexpr int kPages = 1000;
  // Should this thread fall far behind (its disk flushes stalled), the writing connection takes a
  // turn itself, so the log cannot grow without end.
  static constexpr int kWriterPages = 20 * kPages;

  Checkpointer(std::string path, bool synchronousFull) : path_(std::move(path)), synchronousFull_(synchronousFull) {}
  ~Checkpointer() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
  }

  // Called after each commit with the log's length in pages.
  void Grown(int pages) {
    if (pages < kPages) return;
    {
      std::lock_guard lock(mutex_);
      if (failed_) return;
      if (!thread_.joinable()) {
        // Started on first need: the commands that open the store only to seed it or run the
        // operator's tools never start it. One connection of its own, opened here so a failure
        // is the caller's to see; the writers then checkpoint themselves past kWriterPages.
        try {
          db_ = OpenFile(path_);
          sqlite3_exec(db_, synchronousFull_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
          thread_ = std::thread([this] { Run(); });
        } catch (const StoreError&) {
          failed_ = true;
          return;
        }
      }
      due_ = true;
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || due_; });
      if (stopping_) return;
      due_ = false;
      lock.unlock();
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
  }

  const std::string path_;
  const bool synchronousFull_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false, stopping_ = false, failed_ = false;
  sqlite3* db_ = nullptr;
  std::thread thread_;
};

class SqliteConnection final : public SqlConnection {
 public:
  SqliteConnection(const std::string& path, bool synchronousFull, std::shared_ptr<Checkpointer> checkpointer)
      : db_(OpenFile(path)), checkpointer_(std::move(checkpointer)) {
    Execute("PRAGMA journal_mode=WAL");
    Execute(synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
    // Reads through a memory map skip a system call per page; the top of the lists then stays in
    // the shared page cache however many players the file holds.
    Execute("PRAGMA mmap_size=1073741824");
    Execute("PRAGMA cache_size=-8192");
    // Replaces SQLite's own checkpoint after commits.
    sqlite3_wal_hook(db_, &SqliteConnection::OnCommit, this);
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
  static int OnCommit(void* self, sqlite3* db, const char*, int pages) {
    static_cast<SqliteConnection*>(self)->checkpointer_->Grown(pages);
    if (pages >= Checkpointer::kWriterPages) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
  }

  sqlite3* db_ = nullptr;
  std::shared_ptr<Checkpointer> checkpointer_;
  std::map<int, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, int connections, bool synchronousFull) {
  // SQLite takes one writer at a time, so concurrent score posts share commits.
  auto checkpointer = std::make_shared<Checkpointer>(path, synchronousFull);
  return std::make_unique<SqlStore>(
      [path, synchronousFull, checkpointer] { return std::make_unique<SqliteConnection>(path, synchronousFull, checkpointer); },
      connections, true);
}

}  // namespace tarvik::server
