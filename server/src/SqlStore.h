#pragma once
// The store logic shared by SQLite and PostgreSQL: one schema, one set of queries, a pool of
// connections (one per worker thread at most).
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "server/src/SqlConnection.h"
#include "server/src/Store.h"

namespace tarvik::server {

class SqlStore final : public Store {
 public:
  using Connect = std::function<std::unique_ptr<SqlConnection>()>;

  // Opens the first connection at once (so a bad path or address fails here), migrates the
  // schema, and opens the others on demand up to `connections`. With `groupCommit`, score
  // submissions go to one writer thread, which commits everything that queued while it wrote the
  // last batch in one transaction, each submission in its own savepoint, and answers them once
  // that commit has returned: for a database that takes one writer at a time anyway (SQLite), so
  // one disk flush serves every score that waits, and no caller's thread waits for the disk.
  SqlStore(Connect connect, int connections, bool groupCommit = false);
  ~SqlStore() override;

  SubmissionResult SubmitScore(const ScoreSubmission& submission) override;
  void SubmitScoreAsync(const ScoreSubmission& submission, SubmitDone done) override;
  Leaderboard ReadLeaderboard(int64_t gameModeId, int64_t weekStartDay, int64_t limit) override;
  PlayerRecord SetAircraft(const PlayerKey& player, int64_t aircraftId) override;
  void SeedPlayers(int64_t count, int64_t atMicros, int64_t weekStartDay) override;
  int64_t CountPlayers() override;
  int64_t Waiting() const override { return waiting_.load(); }
  std::vector<SubmissionEntry> ListSubmissions(const PlayerKey& player) override;
  int64_t RemoveScores(const PlayerKey& player, const std::string& reason, int64_t atMicros) override;
  int64_t RestoreScores(const PlayerKey& player, const std::string& reason, int64_t atMicros) override;

  // Replayed runs and the verified boards (SqlRuns.cpp).
  PostedRun PostRun(const RunSubmission& run) override;
  std::optional<RunStatus> FindRun(int64_t runId) override;
  std::vector<LeaderboardRow> ReadVerifiedBoard(int64_t gameModeId, int64_t dailyDay, int64_t limit) override;
  std::optional<RunStatus> LatestRun(const PlayerKey& player, int64_t gameModeId, int64_t dailyDay) override;
  std::optional<ClaimedRun> ClaimRun(const std::string& owner, int64_t nowMicros, int64_t leaseUntilMicros) override;
  bool FinishRun(int64_t runId, const std::string& owner, const RunVerdict& verdict) override;
  bool ReleaseRun(int64_t runId, const std::string& owner, const std::string& reason, bool countAttempt) override;
  int64_t CountPendingRuns() override;
  std::vector<RunStatus> ListRuns(const PlayerKey& player) override;

  // One transaction around `body` (retried once on a connection the database dropped), for the
  // parts of the store kept in other files.
  void Transact(bool write, const std::function<void(SqlConnection&)>& body);

 private:
  class Lease;
  struct PendingSubmission {
    ScoreSubmission submission;  // a copy: the caller may be gone before it is written
    SubmitDone done;
    SubmissionResult result;
    std::exception_ptr error;
  };
  static SubmissionResult Submit(SqlConnection& c, const ScoreSubmission& s);
  void WriteBatches();
  void CommitBatch(std::vector<PendingSubmission>& batch);
  std::unique_ptr<SqlConnection> Open();
  // An idle pooled connection, or a new one while fewer than the capacity are open; waits for
  // one otherwise.
  std::unique_ptr<SqlConnection> Acquire();
  void Migrate(SqlConnection& connection);
  template <class F>
  auto InTransaction(bool write, F&& body);

  Connect connect_;
  int capacity_;
  int opened_ = 0;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::atomic<int64_t> waiting_{0};

  bool groupCommit_;
  std::mutex batchMutex_;
  std::condition_variable batchQueued_;
  std::vector<PendingSubmission> queued_;
  bool stopping_ = false;

  // Run posts share commits the same way (SqlRuns.cpp).
  struct PendingRun;
  static PostedRun InsertRun(SqlConnection& c, const RunSubmission& run);
  std::mutex runBatchMutex_;
  std::condition_variable runBatchDone_;
  std::vector<PendingRun*> queuedRuns_;
  bool committingRuns_ = false;

  std::thread writer_;  // last: started once everything it uses is built
};

}  // namespace tarvik::server
