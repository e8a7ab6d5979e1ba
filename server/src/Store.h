#pragma once
// The leaderboard's storage: players keyed by (social platform id, social platform user id), their
// best score per game mode, and their best score per mode in each ISO week. Every call is one
// transaction; nothing is kept between calls, so several service instances can share one database.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::server {

// The database could not do what was asked (connection lost, disk full, ...). The message is for
// the operator's log and never holds credentials.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayerKey {
  int64_t socialPlatformId = 0;
  std::string socialPlatformUserId;
};

struct ScoreSubmission {
  PlayerKey player;
  std::string playerName;
  int64_t gameModeId = 0;
  int64_t score = 0;
  int64_t atMicros = 0;   // when the service received it
  int64_t weekStartDay = 0;  // IsoWeekStartDay(atMicros)
};

struct PlayerRecord {
  int64_t id = 0;
  std::string name;
  int64_t aircraftId = 0;
};

struct SubmissionResult {
  PlayerRecord player;
  int64_t bestScore = 0;  // the player's best in this mode after the submission
};

struct LeaderboardRow {
  PlayerRecord player;
  int64_t score = 0;
};

struct Leaderboard {
  std::vector<LeaderboardRow> global;
  std::vector<LeaderboardRow> weekly;
};

// One submission of a player as the operator sees it.
struct SubmissionEntry {
  int64_t id = 0;
  int64_t gameModeId = 0;
  int64_t score = 0;
  int64_t atMicros = 0;
  int64_t removedAtMicros = 0;  // 0: it counts
  std::string note;             // the operator's reasons, removal and restore, oldest first
};

// A replayable run a player posted: its record (kept as the canonical Base64 of its bytes) and what
// the player says it reached. It counts on the verified boards only once a verifier has replayed it.
struct RunSubmission {
  PlayerKey player;
  std::string playerName;
  int64_t gameModeId = 0;  // 1 survival, 3 daily
  int64_t dailyDay = 0;    // YYYYMMDD for a daily run, else 0
  int64_t score = 0;
  int64_t survivalMillis = 0;
  std::string recordBase64;
  std::string recordSha256;  // lower-case hex of the record's bytes: a run is accepted once
  int64_t atMicros = 0;
};

struct RunStatus {
  int64_t id = 0;
  std::string status;  // "pending", "verified" or "refused"
  int64_t gameModeId = 0;
  int64_t dailyDay = 0;
  int64_t score = 0;
  int64_t survivalMillis = 0;
  std::string reason;  // why it was refused (or why the last attempt failed, while pending)
  int64_t attempts = 0;
};

struct PostedRun {
  RunStatus run;
  PlayerRecord player;
  bool created = false;  // false: the same record was already posted (by anyone)
};

// A pending run a verifier took, under a lease.
struct ClaimedRun {
  RunStatus run;
  int64_t playerId = 0;
  std::string recordBase64;
};

// What a verifier made of a claimed run.
struct RunVerdict {
  bool verified = false;
  std::string reason;  // when refused
  int64_t atMicros = 0;
};

class Store {
 public:
  virtual ~Store() = default;

  // Creates the player on first sight, renames them to the submitted name, records the submission
  // and keeps it as their global and weekly best when it beats what they had. Durable on return.
  virtual SubmissionResult SubmitScore(const ScoreSubmission& submission) = 0;

  // The same, answered through `done` with the result or the error (a StoreError): at once on the calling
  // thread, or later on the store's own. Either way the score is durable before `done` runs.
  using SubmitDone = std::function<void(SubmissionResult, std::exception_ptr)>;
  virtual void SubmitScoreAsync(const ScoreSubmission& submission, SubmitDone done) {
    SubmissionResult result;
    try {
      result = SubmitScore(submission);
    } catch (...) {
      return done({}, std::current_exception());
    }
    done(std::move(result), nullptr);
  }

  // Rows in rank order: higher score first, then the one reached earlier. Both lists are read in
  // one transaction, so they agree with each other.
  virtual Leaderboard ReadLeaderboard(int64_t gameModeId, int64_t weekStartDay, int64_t limit) = 0;

  // Records the player's current aircraft, creating the player (without a name) if needed.
  virtual PlayerRecord SetAircraft(const PlayerKey& player, int64_t aircraftId) = 0;

  // Benchmark seeding: `count` players with one survival score each, this week and globally.
  virtual void SeedPlayers(int64_t count, int64_t atMicros, int64_t weekStartDay) = 0;

  // Players in the store (for the seeding command's report).
  virtual int64_t CountPlayers() = 0;

  // Replayed runs. Posts a run as pending, or finds the run with the same record (kept once).
  virtual PostedRun PostRun(const RunSubmission&) { throw StoreError("not supported by this store"); }
  virtual std::optional<RunStatus> FindRun(int64_t /*runId*/) { throw StoreError("not supported by this store"); }
  // The verified board of a mode (1: survival, day 0; 3: daily, its day): each player's best
  // verified score, in rank order.
  virtual std::vector<LeaderboardRow> ReadVerifiedBoard(int64_t /*gameModeId*/, int64_t /*dailyDay*/, int64_t /*limit*/) {
    throw StoreError("not supported by this store");
  }
  // The latest run of a player on a board, if any.
  virtual std::optional<RunStatus> LatestRun(const PlayerKey&, int64_t /*gameModeId*/, int64_t /*dailyDay*/) {
    throw StoreError("not supported by this store");
  }
  // Takes the oldest pending run whose lease is free or has run out, leasing it to `owner` until
  // `leaseUntilMicros` and counting the attempt. Several instances never take the same run.
  virtual std::optional<ClaimedRun> ClaimRun(const std::string& /*owner*/, int64_t /*nowMicros*/, int64_t /*leaseUntilMicros*/) {
    throw StoreError("not supported by this store");
  }
  // Ends `owner`'s lease with the verdict; a verified run enters its verified board in the same
  // transaction. False when the lease was no longer `owner`'s (nothing changed).
  virtual bool FinishRun(int64_t /*runId*/, const std::string& /*owner*/, const RunVerdict&) {
    throw StoreError("not supported by this store");
  }
  // Every run of the player, oldest first (the operator's list).
  virtual std::vector<RunStatus> ListRuns(const PlayerKey&) { throw StoreError("not supported by this store"); }
  // Runs waiting for a verifier, across every instance on the database (for the metrics).
  virtual int64_t CountPendingRuns() { throw StoreError("not supported by this store"); }
  // Gives the run back as pending so that another verifier takes it: the attempt failed (`reason`,
  // counted) or was cut short by a stop (not counted).
  virtual bool ReleaseRun(int64_t /*runId*/, const std::string& /*owner*/, const std::string& /*reason*/,
                          bool /*countAttempt*/) {
    throw StoreError("not supported by this store");
  }

  // Requests waiting now for a database connection (for the metrics).
  virtual int64_t Waiting() const { return 0; }

  // The operator's tools. Every submission of the player, oldest first (none for an unknown one).
  virtual std::vector<SubmissionEntry> ListSubmissions(const PlayerKey&) { throw StoreError("not supported by this store"); }
  // Takes the player off both lists: their counting submissions are marked removed (kept, with the
  // time and `reason`) and their best scores dropped. Returns how many submissions were marked.
  virtual int64_t RemoveScores(const PlayerKey&, const std::string& /*reason*/, int64_t /*atMicros*/) {
    throw StoreError("not supported by this store");
  }
  // Undoes a removal: the removed submissions count again (the reason is added to their note) and
  // the player's best scores, global and weekly, are rebuilt from every submission that counts.
  virtual int64_t RestoreScores(const PlayerKey&, const std::string& /*reason*/, int64_t /*atMicros*/) {
    throw StoreError("not supported by this store");
  }
};

// SQLite: one file in WAL mode. With `synchronousFull` every commit reaches the disk before it
// returns (a score survives a power cut); without it commits survive the process being killed but
// the last ones may be lost to an operating-system crash, for several times the write rate.
// Applies the schema migrations on opening.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path, int connections, bool synchronousFull = true);

// PostgreSQL through libpq with a libpq connection string or URI. Applies the schema migrations on
// opening (one instance at a time, under an advisory lock).
std::unique_ptr<Store> OpenPostgresStore(const std::string& connectionString, int connections);

}  // namespace tarvik::server
