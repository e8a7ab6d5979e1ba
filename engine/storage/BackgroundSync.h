#pragma once
// Brings a WAL database to the disk on a thread of its own. The store's connection commits without
// waiting for the disk (a commit is in the log as soon as it returns, so a killed process loses
// nothing); a sync makes the log and the file durable against a power cut as well. Asked for at the
// points that matter (the end of a run, focus loss, going to the background, a long log), it never
// holds up a frame: the caller's connection goes on committing meanwhile.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class BackgroundSync {
 public:
  // `path` and `vfs` as the store opened them. The thread starts with the first request.
  BackgroundSync(std::string path, std::string vfs);
  ~BackgroundSync();  // finishes a sync in progress, then stops
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Everything committed before this call is on the disk once the sync it asks for has run.
  // Requests that arrive during a sync are served by one more.
  void Request();
  // Waits up to `milliseconds` for every sync asked for so far; true when they have run.
  bool WaitIdle(int milliseconds);
  uint64_t completed() const { return completed_.load(); }
  // True while this thread writes to the database: a busy answer the caller's connection gets
  // then is ours, not another program's.
  bool writing() const { return writing_.load(); }

 private:
  void Run();
  bool SyncOnce();

  const std::string path_;
  const std::string vfs_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t requested_ = 0;  // under mutex_
  uint64_t served_ = 0;     // under mutex_
  bool stop_ = false;
  std::atomic<uint64_t> completed_{0};
  std::atomic<bool> writing_{false};
  std::thread thread_;
};

}  // namespace engine
