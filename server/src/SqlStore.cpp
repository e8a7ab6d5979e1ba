/*
 * Keeps players, score submissions and the all-time and weekly best lists in SQL, writing the same
 * statements for either backend. Construction opens one connection, brings the schema up to date
 * and prepares the statements; later work borrows connections from a bounded pool and runs inside
 * InTransaction, which commits, rolls back or drops the connection. With group commit on, score
 * posts go through a queue to one writer thread, which commits many of them together and then
 * answers their callers. The submissions are the lasting record, while the best and weekly rows
 * are derived from them, so an operator's removal can be undone by rebuilding those rows.
 */
#include "server/src/SqlStore.h"

#include "server/src/SqlRuns.h"

#include <charconv>
#include <future>
#include <string>

namespace tarvik::server {

namespace {

// These numbers are the ids given to Prepare and later to Run on the same connection, so they must
// stay below 100, where the replayed runs' statement ids begin.
enum Statement : int {
  kSelectVersion = 0,  // prepared by the migration only
  kUpsertPlayerName,
  kInsertSubmission,
  kUpsertBest,
  kUpsertWeekly,
  kSelectBest,
  kTopGlobal,
  kTopWeekly,
  kUpsertAircraft,
  kCountPlayers,
  kMaxSubmission,
  kMaxPlayer,
  kSeedPlayers,
  kSeedSubmissions,
  kSeedBest,
  kSeedWeekly,
  kRenameBest,
  kRenameWeekly,
  kFindPlayer,
  kListSubmissions,
  kMarkRemoved,
  kMarkRestored,
  kDropBest,
  kDropWeekly,
  kRebuildBest,
  kRebuildWeekly,
};

// Queries are written once, with "$n" parameters, and run unchanged on both backends.
const std::pair<Statement, const char*> kStatements[] = {
    {kUpsertPlayerName,
     "INSERT INTO players (platform_id, platform_user_id, name, aircraft_id) VALUES ($1, $2, $3, 1) "
     "ON CONFLICT (platform_id, platform_user_id) DO UPDATE SET name = excluded.name "
     "RETURNING id, name, aircraft_id"},
    {kInsertSubmission,
     "INSERT INTO submissions (player_id, game_mode_id, score, submitted_at) VALUES ($1, $2, $3, $4) "
     "RETURNING id"},
    // A later equal score keeps the earlier time: ties go to whoever reached the score first.
    {kUpsertBest,
     "INSERT INTO best_scores (player_id, game_mode_id, score, reached_at, submission_id, player_name, aircraft_id) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (player_id, game_mode_id) DO UPDATE SET "
     "score = excluded.score, reached_at = excluded.reached_at, submission_id = excluded.submission_id "
     "WHERE excluded.score > best_scores.score"},
    {kUpsertWeekly,
     "INSERT INTO weekly_scores (week_start, game_mode_id, player_id, score, reached_at, submission_id, player_name, "
     "aircraft_id) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (week_start, game_mode_id, player_id) DO UPDATE SET "
     "score = excluded.score, reached_at = excluded.reached_at, submission_id = excluded.submission_id "
     "WHERE excluded.score > weekly_scores.score"},
    {kSelectBest, "SELECT score FROM best_scores WHERE player_id = $1 AND game_mode_id = $2"},
    // Each list is one walk along its index, which holds every column it returns.
    {kTopGlobal,
     "SELECT player_id, player_name, aircraft_id, score FROM best_scores WHERE game_mode_id = $1 "
     "ORDER BY score DESC, reached_at, submission_id LIMIT $2"},
    {kTopWeekly,
     "SELECT player_id, player_name, aircraft_id, score FROM weekly_scores WHERE week_start = $1 AND game_mode_id = $2 "
     "ORDER BY score DESC, reached_at, submission_id LIMIT $3"},
    // The score rows carry the player's current name and aircraft; written only when they differ.
    {kRenameBest,
     "UPDATE best_scores SET player_name = $2, aircraft_id = $3 "
     "WHERE player_id = $1 AND (player_name <> $2 OR aircraft_id <> $3)"},
    {kRenameWeekly,
     "UPDATE weekly_scores SET player_name = $2, aircraft_id = $3 "
     "WHERE player_id = $1 AND (player_name <> $2 OR aircraft_id <> $3)"},
    {kUpsertAircraft,
     "INSERT INTO players (platform_id, platform_user_id, name, aircraft_id) VALUES ($1, $2, '', $3) "
     "ON CONFLICT (platform_id, platform_user_id) DO UPDATE SET aircraft_id = excluded.aircraft_id "
     "RETURNING id, name, aircraft_id"},
    {kCountPlayers, "SELECT COUNT(*) FROM players"},
    {kMaxSubmission, "SELECT COALESCE(MAX(id), 0) FROM submissions"},
    {kMaxPlayer, "SELECT COALESCE(MAX(id), 0) FROM players"},
    {kSeedPlayers,
     "WITH RECURSIVE s(n) AS (SELECT CAST($1 AS BIGINT) UNION ALL SELECT n + 1 FROM s WHERE n < $2) "
     "INSERT INTO players (platform_id, platform_user_id, name, aircraft_id) "
     "SELECT 1, 'seed-' || n, 'Pilot ' || n, 1 + n % 7 FROM s WHERE true "
     "ON CONFLICT (platform_id, platform_user_id) DO NOTHING"},
    {kSeedSubmissions,
     "INSERT INTO submissions (player_id, game_mode_id, score, submitted_at) "
     "SELECT id, 1, (id * 2654435761) % 1000000, CAST($1 AS BIGINT) + id FROM players "
     "WHERE platform_id = 1 AND platform_user_id LIKE 'seed-%' AND id > $2"},
    {kSeedBest,
     "INSERT INTO best_scores (player_id, game_mode_id, score, reached_at, submission_id, player_name, aircraft_id) "
     "SELECT s.player_id, s.game_mode_id, s.score, s.submitted_at, s.id, p.name, p.aircraft_id "
     "FROM submissions s JOIN players p ON p.id = s.player_id WHERE s.id > $1 "
     "ON CONFLICT (player_id, game_mode_id) DO NOTHING"},
    {kSeedWeekly,
     "INSERT INTO weekly_scores (week_start, game_mode_id, player_id, score, reached_at, submission_id, player_name, "
     "aircraft_id) SELECT CAST($1 AS BIGINT), s.game_mode_id, s.player_id, s.score, s.submitted_at, s.id, p.name, "
     "p.aircraft_id FROM submissions s JOIN players p ON p.id = s.player_id "
     "WHERE s.id > $2 ON CONFLICT (week_start, game_mode_id, player_id) DO NOTHING"},
    // The operator's tools: a removed submission stays, marked, and stops counting.
    {kFindPlayer, "SELECT id FROM players WHERE platform_id = $1 AND platform_user_id = $2"},
    {kListSubmissions,
     "SELECT id, game_mode_id, score, submitted_at, COALESCE(removed_at, 0), COALESCE(admin_note, '') FROM submissions "
     "WHERE player_id = $1 ORDER BY id"},
    {kMarkRemoved,
     "UPDATE submissions SET removed_at = $2, admin_note = COALESCE(admin_note || '; ', '') || $3 "
     "WHERE player_id = $1 AND removed_at IS NULL"},
    {kMarkRestored,
     "UPDATE submissions SET removed_at = NULL, admin_note = COALESCE(admin_note || '; ', '') || $2 "
     "WHERE player_id = $1 AND removed_at IS NOT NULL"},
    {kDropBest, "DELETE FROM best_scores WHERE player_id = $1"},
    {kDropWeekly, "DELETE FROM weekly_scores WHERE player_id = $1"},
    // The best of the submissions that count: the highest score, the earliest of equal ones, as a
    // stream of submissions would have left it.
    {kRebuildBest,
     "INSERT INTO best_scores (player_id, game_mode_id, score, reached_at, submission_id, player_name, aircraft_id) "
     "SELECT s.player_id, s.game_mode_id, s.score, s.submitted_at, s.id, p.name, p.aircraft_id "
     "FROM submissions s JOIN players p ON p.id = s.player_id WHERE s.player_id = $1 AND s.removed_at IS NULL "
     "AND NOT EXISTS (SELECT 1 FROM submissions t WHERE t.player_id = s.player_id AND t.game_mode_id = s.game_mode_id "
     "AND t.removed_at IS NULL AND (t.score > s.score OR (t.score = s.score AND t.id < s.id)))"},
    // The same per ISO week (Monday, in days since 1970-01-01, a Thursday).
    {kRebuildWeekly,
     "INSERT INTO weekly_scores (week_start, game_mode_id, player_id, score, reached_at, submission_id, player_name, "
     "aircraft_id) SELECT s.submitted_at / 86400000000 - (s.submitted_at / 86400000000 + 3) % 7, s.game_mode_id, "
     "s.player_id, s.score, s.submitted_at, s.id, p.name, p.aircraft_id "
     "FROM submissions s JOIN players p ON p.id = s.player_id WHERE s.player_id = $1 AND s.removed_at IS NULL "
     "AND NOT EXISTS (SELECT 1 FROM submissions t WHERE t.player_id = s.player_id AND t.game_mode_id = s.game_mode_id "
     "AND t.removed_at IS NULL AND t.submitted_at / 86400000000 - (t.submitted_at / 86400000000 + 3) % 7 = "
     "s.submitted_at / 86400000000 - (s.submitted_at / 86400000000 + 3) % 7 "
     "AND (t.score > s.score OR (t.score = s.score AND t.id < s.id)))"},
};

// A step is applied when its version is above the highest one recorded in schema_migrations, and
// its statements run in the order given.
struct Migration {
  int version;
  std::vector<std::string> statements;  // "{ID}" is the backend's generated id column
};

// Versions must rise along the list. A database that has recorded a version skips that step, so
// editing an old step changes new databases only; a schema change needs a new step at the end.
std::vector<Migration> Migrations() {
  return {
      {1,
       {
           "CREATE TABLE players (id {ID}, platform_id INTEGER NOT NULL, platform_user_id TEXT NOT NULL, "
           "name TEXT NOT NULL, aircraft_id BIGINT NOT NULL, UNIQUE (platform_id, platform_user_id))",
           "CREATE TABLE submissions (id {ID}, player_id BIGINT NOT NULL REFERENCES players (id), "
           "game_mode_id INTEGER NOT NULL, score BIGINT NOT NULL, submitted_at BIGINT NOT NULL)",
           "CREATE TABLE best_scores (player_id BIGINT NOT NULL REFERENCES players (id), "
           "game_mode_id INTEGER NOT NULL, score BIGINT NOT NULL, reached_at BIGINT NOT NULL, "
           "submission_id BIGINT NOT NULL, PRIMARY KEY (player_id, game_mode_id))",
           "CREATE INDEX best_scores_rank ON best_scores (game_mode_id, score DESC, reached_at, submission_id, player_id)",
           "CREATE TABLE weekly_scores (week_start BIGINT NOT NULL, game_mode_id INTEGER NOT NULL, "
           "player_id BIGINT NOT NULL REFERENCES players (id), score BIGINT NOT NULL, "
           "reached_at BIGINT NOT NULL, submission_id BIGINT NOT NULL, "
           "PRIMARY KEY (week_start, game_mode_id, player_id))",
           "CREATE INDEX weekly_scores_rank ON weekly_scores "
           "(week_start, game_mode_id, score DESC, reached_at, submission_id, player_id)",
       }},
      // Lists read from their index alone: the score rows take the player's name and aircraft.
      {2,
       {
           "ALTER TABLE best_scores ADD COLUMN player_name TEXT NOT NULL DEFAULT ''",
           "ALTER TABLE best_scores ADD COLUMN aircraft_id BIGINT NOT NULL DEFAULT 1",
           "ALTER TABLE weekly_scores ADD COLUMN player_name TEXT NOT NULL DEFAULT ''",
           "ALTER TABLE weekly_scores ADD COLUMN aircraft_id BIGINT NOT NULL DEFAULT 1",
           "UPDATE best_scores SET player_name = (SELECT name FROM players p WHERE p.id = best_scores.player_id), "
           "aircraft_id = (SELECT aircraft_id FROM players p WHERE p.id = best_scores.player_id)",
           "UPDATE weekly_scores SET player_name = (SELECT name FROM players p WHERE p.id = weekly_scores.player_id), "
           "aircraft_id = (SELECT aircraft_id FROM players p WHERE p.id = weekly_scores.player_id)",
           "DROP INDEX best_scores_rank",
           "DROP INDEX weekly_scores_rank",
           "CREATE INDEX best_scores_list ON best_scores "
           "(game_mode_id, score DESC, reached_at, submission_id, player_id, player_name, aircraft_id)",
           "CREATE INDEX weekly_scores_list ON weekly_scores "
           "(week_start, game_mode_id, score DESC, reached_at, submission_id, player_id, player_name, aircraft_id)",
           "CREATE INDEX weekly_scores_player ON weekly_scores (player_id)",
       }},
      // The operator's removals stay in the submissions, marked, with their reasons.
      {3,
       {
           "ALTER TABLE submissions ADD COLUMN removed_at BIGINT",
           "ALTER TABLE submissions ADD COLUMN admin_note TEXT",
           "CREATE INDEX submissions_player ON submissions (player_id)",
       }},
      // Replayed runs and their verified boards.
      {4, RunMigrationStatements()},
  };
}

// The whole text must be a number: "12" gives 12, while "12x" and an empty text throw. A NULL cell
// reads as empty, which is why queries over nullable numbers wrap them in COALESCE.
int64_t ToInt(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) throw StoreError("not a number in a result: " + text);
  return value;
}

// Reads the leading columns id, name and aircraft, in that order, and ignores what follows, so
// leaderboard rows that carry a score behind them can use it too.
PlayerRecord ToPlayer(const SqlRow& row) {
  if (row.size() < 3) throw StoreError("short player row");
  return {ToInt(row[0]), row[1], ToInt(row[2])};
}

// For statements that must yield a row, such as an upsert with RETURNING or an aggregate; callers
// may then index [0] without a check. Queries that may find nothing call Run directly.
std::vector<SqlRow> RunOne(SqlConnection& c, int id, const std::vector<SqlParam>& params) {
  auto rows = c.Run(id, params);
  if (rows.empty()) throw StoreError("a statement that returns a row returned none");
  return rows;
}

}  // namespace

// A connection borrowed from the pool; a connection that failed is dropped, not returned, so a
// broken link to the database heals on the next request.
class SqlStore::Lease {
 public:
  // Takes over a connection that Acquire has already counted in opened_; from here on the
  // destructor settles that count.
  Lease(SqlStore& store, std::unique_ptr<SqlConnection> c) : store_(store), c_(std::move(c)) {}
  // Runs on normal exit and during an exception alike, so each borrowed connection is either back
  // in idle_ or no longer counted.
  ~Lease() {
    std::lock_guard lock(store_.mutex_);
    if (c_ && !broken_) {
      store_.idle_.push_back(std::move(c_));
    } else {
      // Frees the place for a new connection. The broken one itself is closed when c_ is
      // destroyed, after this body has ended and released the mutex.
      --store_.opened_;
    }
    // Both branches give one waiter something to go on with: an idle connection, or room under the
    // capacity to open one.
    store_.available_.notify_one();
  }
  SqlConnection& operator*() { return *c_; }
  void MarkBroken() { broken_ = true; }

 private:
  SqlStore& store_;
  std::unique_ptr<SqlConnection> c_;
  bool broken_ = false;
};

// A capacity below 1 is raised to 1, as a pool of none would leave Acquire waiting forever. A
// failed connect or migration throws out of the constructor before the writer thread exists.
SqlStore::SqlStore(Connect connect, int connections, bool groupCommit)
    : connect_(std::move(connect)), capacity_(connections < 1 ? 1 : connections), groupCommit_(groupCommit) {
  auto first = Open();
  Migrate(*first);
  // The first connection bypasses Acquire, so it is counted by hand. No lock is needed because no
  // other thread uses the store yet.
  opened_ = 1;
  idle_.push_back(std::move(first));
  // Started last, since the writer borrows from the pool and needs the migrated schema.
  if (groupCommit_) writer_ = std::thread([this] { WriteBatches(); });
}

// Only connects. Preparing is left to Migrate and Acquire, because on a new database the tables
// that the statements name don't exist until the migration has run.
std::unique_ptr<SqlConnection> SqlStore::Open() {
  auto c = connect_();
  return c;
}

// Applies the outstanding steps and records their versions in one transaction, so a failure leaves
// the schema at the version it had. Afterwards it prepares this connection for normal use.
void SqlStore::Migrate(SqlConnection& c) {
  c.Execute(c.BeginWrite());
  try {
    // Taken before the version is read: two processes starting together could otherwise both see
    // the old version and both run the same steps.
    c.LockForMigration();
    c.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
    // Has to follow the CREATE TABLE, as preparing it on an empty database would fail for want of
    // the table.
    c.Prepare(kSelectVersion, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    const int64_t current = ToInt(RunOne(c, kSelectVersion, {})[0].at(0));
    for (const auto& m : Migrations()) {
      if (m.version <= current) continue;
      // Each statement is copied so that the placeholder can be replaced in it.
      for (std::string sql : m.statements) {
        // The search restarts from the beginning after each replacement, so the backend's id
        // column text must not itself contain "{ID}", or the loop would never end.
        for (auto at = sql.find("{ID}"); at != std::string::npos; at = sql.find("{ID}")) {
          sql.replace(at, 4, c.IdColumn());
        }
        c.Execute(sql);
      }
      // applied_at is written as 0, so the table tells which versions ran but not when.
      c.Execute("INSERT INTO schema_migrations (version, applied_at) VALUES (" + std::to_string(m.version) +
                ", 0)");
    }
    c.Execute("COMMIT");
  } catch (...) {
    // A rollback that fails as well is swallowed, so that the caller sees the error that stopped
    // the migration.
    try {
      c.Execute("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
  // Only after the commit, when every table and column the statements mention is there.
  for (const auto& [id, sql] : kStatements) c.Prepare(id, sql);
  PrepareRunStatements(c);
}

// Returns a connection with all statements prepared, waiting without a time limit while all are in
// use. The caller must hand it to a Lease, or its place in the pool is lost.
std::unique_ptr<SqlConnection> SqlStore::Acquire() {
  std::unique_ptr<SqlConnection> c;
  {
    std::unique_lock lock(mutex_);
    ++waiting_;
    available_.wait(lock, [&] { return !idle_.empty() || opened_ < capacity_; });
    --waiting_;
    if (!idle_.empty()) {
      // The connection returned last is taken first, and a new one is opened only when none is
      // idle.
      c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
    // The place is reserved under the lock, but connecting happens outside it. Other threads can
    // return connections meanwhile, and opened_ still can't pass the capacity.
    ++opened_;
  }
  try {
    c = Open();
    // Prepared statements belong to one connection, so each new one needs the full set.
    for (const auto& [id, sql] : kStatements) c->Prepare(id, sql);
    PrepareRunStatements(*c);
  } catch (...) {
    std::lock_guard lock(mutex_);
    // The reserved place is given back and a waiter woken; without this, each failed connect would
    // shrink the pool for good.
    --opened_;
    available_.notify_one();
    throw;
  }
  return c;
}

// Runs body between BEGIN and COMMIT on a pooled connection and returns its result. Only a failed
// BEGIN is tried again; once body has started, an error is rolled back and passed on, so body runs
// at most once.
template <class F>
auto SqlStore::InTransaction(bool write, F&& body) {
  for (int attempt = 0;; ++attempt) {
    Lease lease(*this, Acquire());
    SqlConnection& conn = *lease;
    try {
      conn.Execute(write ? conn.BeginWrite() : conn.BeginRead());
    } catch (const StoreError&) {
      // A pooled connection that the database dropped while it sat idle (a restart, a fail-over)
      // fails here, before anything was done: once more on a fresh connection.
      lease.MarkBroken();
      // Leaving the iteration ends the lease and frees its place before the next Acquire. With a
      // capacity of 1, acquiring while still holding it would wait forever.
      if (attempt == 0) continue;
      throw;
    }
    try {
      auto result = body(conn);
      // Inside the try, so a failed commit also gets a rollback and reaches the caller as an error
      // instead of a result.
      conn.Execute("COMMIT");
      return result;
    } catch (...) {
      try {
        conn.Execute("ROLLBACK");
      } catch (...) {
        // If even the rollback fails, the connection may still be inside a transaction, so it must
        // not go back to the pool.
        lease.MarkBroken();
      }
      throw;
    }
  }
}

// The form without a template, for the runs' code in its own source file. Bodies hand results out
// through captured variables; the 0 is there because InTransaction stores and returns a value.
void SqlStore::Transact(bool write, const std::function<void(SqlConnection&)>& body) {
  InTransaction(write, [&](SqlConnection& c) {
    body(c);
    return 0;
  });
}

SqlStore::~SqlStore() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(batchMutex_);
    // Set under the mutex, so the writer can't test its condition, miss the change and then sleep
    // through the notification.
    stopping_ = true;
  }
  batchQueued_.notify_all();
  writer_.join();  // what was queued is written and answered first
}

// Blocks until the score is committed or has failed, and throws the failure. With group commit it
// must not be called from a SubmitDone callback: that runs on the writer thread, which would then
// wait for itself.
SubmissionResult SqlStore::SubmitScore(const ScoreSubmission& s) {
  if (!groupCommit_) return InTransaction(true, [&](SqlConnection& c) { return Submit(c, s); });
  std::promise<SubmissionResult> answer;
  auto future = answer.get_future();
  SubmitScoreAsync(s, [&answer](SubmissionResult result, std::exception_ptr error) {
    if (error) {
      answer.set_exception(error);
    } else {
      answer.set_value(std::move(result));
    }
  });
  return future.get();
}

// With group commit it returns once the score is queued, and done is called later on the writer
// thread. A slow callback therefore holds up the answers and batches behind it.
void SqlStore::SubmitScoreAsync(const ScoreSubmission& s, SubmitDone done) {
  if (!groupCommit_) return Store::SubmitScoreAsync(s, std::move(done));
  {
    std::lock_guard lock(batchMutex_);
    queued_.push_back({s, std::move(done), {}, nullptr});
  }
  batchQueued_.notify_one();
}

void SqlStore::WriteBatches() {
  for (;;) {
    std::vector<PendingSubmission> batch;
    {
      std::unique_lock lock(batchMutex_);
      batchQueued_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      // The wait ends with an empty queue only when stopping, so scores queued before shutdown are
      // still written before the thread leaves.
      if (queued_.empty()) return;
      // Takes everything queued so far. Posts that arrive during the commit collect for the next
      // round: if 30 come in meanwhile, they share one transaction.
      batch.swap(queued_);
    }
    CommitBatch(batch);
    // Only now, with the batch committed (on disk, for a synchronous database), are its callers
    // answered.
    for (auto& p : batch) {
      try {
        p.done(std::move(p.result), p.error);
      } catch (...) {
        // A caller's fault must not stop the writer that every other caller waits for.
      }
    }
  }
}

// Leaves each entry with either its result or its error and doesn't throw for a database failure,
// so WriteBatches can answer all of them.
void SqlStore::CommitBatch(std::vector<PendingSubmission>& batch) {
  try {
    InTransaction(true, [&](SqlConnection& c) {
      for (auto& p : batch) {
        // One bad submission is rolled back alone; the rest of the batch still commits.
        p.error = nullptr;
        c.Execute("SAVEPOINT submission");
        try {
          p.result = Submit(c, p.submission);
          c.Execute("RELEASE submission");
        } catch (const StoreError&) {
          p.error = std::current_exception();
          // Rolling back to a savepoint undoes its work but keeps the savepoint open; the RELEASE
          // after it closes it before the next entry opens one of the same name. If either fails,
          // the whole batch fails.
          c.Execute("ROLLBACK TO submission");
          c.Execute("RELEASE submission");
        }
      }
      return 0;
    });
  } catch (...) {
    // Nothing of the batch is committed.
    for (auto& p : batch) p.error = std::current_exception();
  }
}

// Records one score inside the caller's transaction. The submission is inserted whatever its
// score; the best and weekly rows change only when it beats them.
SubmissionResult SqlStore::Submit(SqlConnection& c, const ScoreSubmission& s) {
  {
    SubmissionResult result;
    result.player = ToPlayer(RunOne(c, kUpsertPlayerName, {s.player.socialPlatformId, s.player.socialPlatformUserId, s.playerName})[0]);
    const int64_t submissionId = ToInt(RunOne(c, kInsertSubmission, {result.player.id, s.gameModeId, s.score, s.atMicros})[0].at(0));
    const auto& p = result.player;
    // With a best of 500, a post of 400 or another 500 changes nothing, keeping the earlier time,
    // while 600 replaces score, time and submission id.
    c.Run(kUpsertBest, {p.id, s.gameModeId, s.score, s.atMicros, submissionId, p.name, p.aircraftId});
    c.Run(kUpsertWeekly, {s.weekStartDay, s.gameModeId, p.id, s.score, s.atMicros, submissionId, p.name, p.aircraftId});
    // On an existing row the upserts leave name and aircraft alone, so a new name is carried here
    // to the player's rows in every mode and week.
    c.Run(kRenameBest, {p.id, p.name, p.aircraftId});
    c.Run(kRenameWeekly, {p.id, p.name, p.aircraftId});
    // Read back rather than taken from the post, since the older best may stand: after 500, a post
    // of 400 answers 500.
    result.bestScore = ToInt(RunOne(c, kSelectBest, {result.player.id, s.gameModeId})[0].at(0));
    return result;
  }
}

// Both lists are read in one read transaction, so they come from the same snapshot and a score
// committed in between can't show in just one of them.
Leaderboard SqlStore::ReadLeaderboard(int64_t gameModeId, int64_t weekStartDay, int64_t limit) {
  return InTransaction(false, [&](SqlConnection& c) {
    auto toRows = [](const std::vector<SqlRow>& rows) {
      std::vector<LeaderboardRow> out;
      out.reserve(rows.size());
      // The two list queries return id, name, aircraft and score in that order; changing their
      // columns means changing this too.
      for (const auto& row : rows) out.push_back({ToPlayer(row), ToInt(row.at(3))});
      return out;
    };
    Leaderboard board;
    board.global = toRows(c.Run(kTopGlobal, {gameModeId, limit}));
    board.weekly = toRows(c.Run(kTopWeekly, {weekStartDay, gameModeId, limit}));
    return board;
  });
}

// A player not seen before is created with an empty name; for a known one only the aircraft
// changes. The returned name and aircraft are then copied to the score rows, which lists read
// without joining players.
PlayerRecord SqlStore::SetAircraft(const PlayerKey& player, int64_t aircraftId) {
  return InTransaction(true, [&](SqlConnection& c) {
    auto p = ToPlayer(RunOne(c, kUpsertAircraft, {player.socialPlatformId, player.socialPlatformUserId, aircraftId})[0]);
    c.Run(kRenameBest, {p.id, p.name, p.aircraftId});
    c.Run(kRenameWeekly, {p.id, p.name, p.aircraftId});
    return p;
  });
}

// Fills the store with generated players and scores, all in one transaction. The highest ids are
// noted first, so the later statements can pick out the rows added here.
void SqlStore::SeedPlayers(int64_t count, int64_t atMicros, int64_t weekStartDay) {
  InTransaction(true, [&](SqlConnection& c) {
    const int64_t lastPlayer = ToInt(RunOne(c, kMaxPlayer, {})[0].at(0));
    const int64_t lastSubmission = ToInt(RunOne(c, kMaxSubmission, {})[0].at(0));
    // Seeded players get ids after every existing one; only those get a seeded score.
    c.Run(kSeedPlayers, {lastPlayer + 1, lastPlayer + count});
    // Score and time are computed from the player's id: id 11 gets 11 * 2654435761 % 1000000 =
    // 793371, at atMicros + 11. All of them are in game mode 1.
    c.Run(kSeedSubmissions, {atMicros, lastPlayer});
    c.Run(kSeedBest, {lastSubmission});
    // The week comes from the caller and isn't derived from atMicros, so the two should belong
    // together.
    c.Run(kSeedWeekly, {weekStartDay, lastSubmission});
    return 0;
  });
}

int64_t SqlStore::CountPlayers() {
  return InTransaction(false, [&](SqlConnection& c) { return ToInt(RunOne(c, kCountPlayers, {})[0].at(0)); });
}

// Lists removed submissions as well, in id order. An unknown player gives an empty list, not an
// error.
std::vector<SubmissionEntry> SqlStore::ListSubmissions(const PlayerKey& player) {
  return InTransaction(false, [&](SqlConnection& c) {
    std::vector<SubmissionEntry> out;
    const auto found = c.Run(kFindPlayer, {player.socialPlatformId, player.socialPlatformUserId});
    if (found.empty()) return out;
    for (const auto& row : c.Run(kListSubmissions, {ToInt(found[0].at(0))})) {
      out.push_back({ToInt(row.at(0)), ToInt(row.at(1)), ToInt(row.at(2)), ToInt(row.at(3)), ToInt(row.at(4)), row.at(5)});
    }
    return out;
  });
}

// Returns how many submissions stopped counting: 0 for an unknown player or when all were removed
// already. Scores posted afterwards count as usual.
int64_t SqlStore::RemoveScores(const PlayerKey& player, const std::string& reason, int64_t atMicros) {
  return InTransaction(true, [&](SqlConnection& c) -> int64_t {
    const auto found = c.Run(kFindPlayer, {player.socialPlatformId, player.socialPlatformUserId});
    if (found.empty()) return 0;
    const int64_t id = ToInt(found[0].at(0));
    const auto before = c.Run(kListSubmissions, {id});
    int64_t counting = 0;
    // A NULL removed_at is read as 0, meaning the submission counts. So atMicros must not be 0, or
    // removed entries would look as if they still counted.
    for (const auto& row : before) counting += ToInt(row.at(4)) == 0 ? 1 : 0;
    // Notes are appended, separated by "; ", so a removal at 5 and a restore at 9 leave "removed
    // at 5: ...; restored at 9: ...". Submissions removed earlier keep their first time and note.
    c.Run(kMarkRemoved, {id, atMicros, "removed at " + std::to_string(atMicros) + ": " + reason});
    c.Run(kDropBest, {id});
    c.Run(kDropWeekly, {id});
    // Only the verified board rows go; the runs keep their "verified" status, from which
    // RestoreScores can rebuild them.
    DropVerifiedScores(c, id);
    return counting;
  });
}

// Brings back all of the player's removed submissions, whichever removal marked them, and returns
// their number.
int64_t SqlStore::RestoreScores(const PlayerKey& player, const std::string& reason, int64_t atMicros) {
  return InTransaction(true, [&](SqlConnection& c) -> int64_t {
    const auto found = c.Run(kFindPlayer, {player.socialPlatformId, player.socialPlatformUserId});
    if (found.empty()) return 0;
    const int64_t id = ToInt(found[0].at(0));
    int64_t removed = 0;
    // Counted before the update, which clears the marks and returns no rows.
    for (const auto& row : c.Run(kListSubmissions, {id})) removed += ToInt(row.at(4)) != 0 ? 1 : 0;
    c.Run(kMarkRestored, {id, "restored at " + std::to_string(atMicros) + ": " + reason});
    // The rebuild statements are plain inserts, so rows from scores posted since the removal must
    // go first or they would collide on the primary key. Those scores are in the submissions and
    // take part in the rebuild.
    c.Run(kDropBest, {id});
    c.Run(kDropWeekly, {id});
    c.Run(kRebuildBest, {id});
    // The week is worked out from the submission time: day 10, a Sunday, gives 10 - (10 + 3) % 7 =
    // 4, Monday 1970-01-05. The weekStartDay that callers pass with new scores must follow the
    // same rule, or one week would split into two.
    c.Run(kRebuildWeekly, {id});
    RebuildVerifiedScores(c, id);
    return removed;
  });
}

}  // namespace tarvik::server
