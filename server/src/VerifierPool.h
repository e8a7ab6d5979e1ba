#pragma once
// The verifiers beside the HTTP service: each is a thread that owns one worker process (the game's
// own binary with --verify-worker, never linked in), takes one pending run at a time from the
// store under a lease, sends it to the worker and reads the verdict with a deadline. A worker that
// hangs, dies or answers nonsense is killed and respawned, and the run goes back to the queue with
// the attempt counted (refused after the last one). The HTTP side never waits on any of this.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/src/Clock.h"
#include "server/src/Config.h"
#include "server/src/Store.h"

namespace tarvik::server {

class VerifierPool {
 public:
  // `onVerified` runs on a verifier's thread after a run entered its verified board.
  VerifierPool(Store& store, const Clock& clock, VerifierSettings settings,
               std::function<void(const ClaimedRun&)> onVerified = {});
  ~VerifierPool();
  VerifierPool(const VerifierPool&) = delete;
  VerifierPool& operator=(const VerifierPool&) = delete;

  // Starts the verifier threads (none without a command). Ignores SIGPIPE for the process: a
  // worker that dies while its run is being written must fail the write, not the service.
  void Start();
  // Closes the workers' input (they exit), kills what is left after a moment, gives back the runs
  // under way (their attempt not counted) and joins the threads.
  void Stop();
  // A run was posted: an idle verifier looks at once instead of at its next round.
  void Wake();

  struct Counts {
    uint64_t verified = 0, refused = 0, failedAttempts = 0, workersStarted = 0;
  };
  Counts Totals() const;
  // The counts in the Prometheus text format, for GET /metrics, and the runs pending now.
  std::string MetricsText() const;

 private:
  class Worker;
  void Loop(int index);
  void Verify(Worker& worker, const std::string& owner, const ClaimedRun& claim);
  void Fail(const std::string& owner, const ClaimedRun& claim, const std::string& reason);
  bool WaitIdle(std::chrono::milliseconds wait);

  Store& store_;
  const Clock& clock_;
  VerifierSettings settings_;
  std::function<void(const ClaimedRun&)> onVerified_;
  std::string ownerPrefix_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
  int stopPipe_[2] = {-1, -1};  // readable once stopping: wakes verifiers out of a worker's wait
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t wakes_ = 0;
  std::atomic<uint64_t> verified_{0}, refused_{0}, failedAttempts_{0}, workersStarted_{0};
};

// Compares a worker's "VERIFIED <id> <score> <survivalMillis> <gameModeId> <dailyDay>" line with
// the posted run: empty when they agree, else every difference, for the refusal's reason.
std::string CompareVerdict(const RunStatus& posted, int64_t score, int64_t survivalMillis, int64_t gameModeId,
                           int64_t dailyDay);

}  // namespace tarvik::server
