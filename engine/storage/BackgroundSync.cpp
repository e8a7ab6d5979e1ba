#include "engine/storage/BackgroundSync.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/Log.h"

namespace engine {

BackgroundSync::BackgroundSync(std::string path, std::string vfs) : path_(std::move(path)), vfs_(std::move(vfs)) {}

BackgroundSync::~BackgroundSync() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

void BackgroundSync::Request() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requested_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

bool BackgroundSync::WaitIdle(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return served_ >= requested_; });
}

void BackgroundSync::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stop_ || served_ < requested_; });
    // A request still waiting at the exit is served: the store checkpoints on its own after us,
    // but a sync asked for is a sync done.
    if (served_ >= requested_) return;
    const uint64_t target = requested_;
    lock.unlock();
    if (SyncOnce()) completed_.fetch_add(1);
    lock.lock();
    served_ = target;
    changed_.notify_all();
  }
}

bool BackgroundSync::SyncOnce() {
  if (db_ == nullptr) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, vfs_.empty() ? nullptr : vfs_.c_str()) != SQLITE_OK) {
      Log::Warning("[KeyValueStore] cannot open " + path_ + " to bring it to disk: " + sqlite3_errmsg(db_));
      sqlite3_close_v2(db_);
      db_ = nullptr;
      return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // The store's own connection folds the log in when it closes; this one leaves it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, 2000);
    // A checkpoint syncs the log before copying it and the file after, whatever the commit level.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  // The connection learns the file is in WAL mode by reading it.
  sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  int logFrames = 0, copied = 0;
  // PASSIVE never takes the writers' lock: the store's commits go on while the disk works.
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
      Log::Warning("[KeyValueStore] bringing " + path_ + " to disk failed: " + sqlite3_errmsg(db_));
    }
    return false;
  }
  if (logFrames > 0 && logFrames == copied) {
    // The log is folded in, so the next commit starts it over, and the first commit of a new log
    // syncs the log's header: on the frame, that is a wait for the disk. Started over here instead,
    // by a write that changes nothing (the version set to what it is), without that sync: the new
    // log is synced by the next sync's checkpoint like any commit made since. The write holds the
    // writers' lock for a moment only, and the store's connection waits that moment out.
    writing_ = true;
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA user_version=0", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    writing_ = false;
  }
  return true;
}

}  // namespace engine
