// Replayed runs in the shared SQL store. A run is posted once per record (its SHA-256 is unique),
// waits as "pending" until a verifier leases it, and ends "verified" (its score then enters the
// verified board of its mode and day, in the same transaction) or "refused" with the reason.
#include <charconv>

#include "server/src/SqlRuns.h"
#include "server/src/SqlStore.h"

namespace tarvik::server {

namespace {

// Apart from the leaderboard's statement ids.
enum RunStatement : int {
  kRunPlayer = 100,
  kRunInsert,
  kRunBySha,
  kRunById,
  kRunLatest,
  kRunClaim,
  kRunFinish,
  kRunRelease,
  kVerifiedUpsert,
  kVerifiedTop,
  kVerifiedDrop,
  kVerifiedRebuild,
  kRunsPending,
  kRunsOfPlayer,
};

constexpr char kRunColumns[] = "id, status, game_mode_id, daily_day, score, survival_millis, reason, attempts";

std::string Columns(const char* prefix) {
  std::string out;
  std::string_view rest = kRunColumns;
  while (!rest.empty()) {
    const auto comma = rest.find(", ");
    out += prefix;
    out += rest.substr(0, comma);
    if (comma == std::string_view::npos) break;
    out += ", ";
    rest.remove_prefix(comma + 2);
  }
  return out;
}

std::vector<std::pair<int, std::string>> Statements(std::string_view skipLocked) {
  const std::string cols = kRunColumns;
  return {
      // A run fills in the name of a player who has none yet (one known only by an aircraft
      // update); the name shown on every list stays the one of their latest score post.
      {kRunPlayer,
       "INSERT INTO players (platform_id, platform_user_id, name, aircraft_id) VALUES ($1, $2, $3, 1) "
       "ON CONFLICT (platform_id, platform_user_id) DO UPDATE SET name = "
       "CASE WHEN players.name = '' THEN excluded.name ELSE players.name END RETURNING id, name, aircraft_id"},
      {kRunInsert,
       "INSERT INTO runs (player_id, game_mode_id, daily_day, score, survival_millis, record_base64, record_sha256, "
       "status, reason, attempts, lease_owner, lease_expires, created_at, verified_at) "
       "VALUES ($1, $2, $3, $4, $5, $6, $7, 'pending', '', 0, '', 0, $8, 0) "
       "ON CONFLICT (record_sha256) DO NOTHING RETURNING " + cols},
      {kRunBySha, "SELECT " + cols + " FROM runs WHERE record_sha256 = $1"},
      {kRunById, "SELECT " + cols + " FROM runs WHERE id = $1"},
      {kRunLatest,
       "SELECT " + Columns("r.") + " FROM runs r JOIN players p ON p.id = r.player_id "
       "WHERE p.platform_id = $1 AND p.platform_user_id = $2 AND r.game_mode_id = $3 AND r.daily_day = $4 "
       "ORDER BY r.id DESC LIMIT 1"},
      // The oldest pending run nobody holds, runs that already failed an attempt last; with
      // PostgreSQL, rows other instances are claiming right now are passed over, not waited for.
      {kRunClaim,
       "UPDATE runs SET lease_owner = $1, lease_expires = $3, attempts = attempts + 1 WHERE id = "
       "(SELECT id FROM runs WHERE status = 'pending' AND lease_expires <= $2 ORDER BY attempts, id LIMIT 1 " +
           std::string(skipLocked) + ") RETURNING " + cols + ", player_id, record_base64"},
      // Only the lease's holder ends it: a verifier that lost its lease changes nothing.
      {kRunFinish,
       "UPDATE runs SET status = $3, reason = $4, verified_at = $5, lease_owner = '', lease_expires = 0 "
       "WHERE id = $1 AND lease_owner = $2 AND status = 'pending' RETURNING player_id, game_mode_id, daily_day, score, "
       "created_at"},
      {kRunRelease,
       "UPDATE runs SET lease_owner = '', lease_expires = 0, reason = $3, attempts = attempts - $4 "
       "WHERE id = $1 AND lease_owner = $2 AND status = 'pending' RETURNING id"},
      // Ties go to the run posted first, whatever order the verifiers finished them in.
      {kVerifiedUpsert,
       "INSERT INTO verified_scores (game_mode_id, daily_day, player_id, score, reached_at, run_id) "
       "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (game_mode_id, daily_day, player_id) DO UPDATE SET "
       "score = excluded.score, reached_at = excluded.reached_at, run_id = excluded.run_id "
       "WHERE excluded.score > verified_scores.score OR "
       "(excluded.score = verified_scores.score AND excluded.reached_at < verified_scores.reached_at)"},
      {kVerifiedTop,
       "SELECT v.player_id, p.name, p.aircraft_id, v.score FROM verified_scores v JOIN players p ON p.id = v.player_id "
       "WHERE v.game_mode_id = $1 AND v.daily_day = $2 ORDER BY v.score DESC, v.reached_at, v.run_id LIMIT $3"},
      {kVerifiedDrop, "DELETE FROM verified_scores WHERE player_id = $1"},
      {kRunsPending, "SELECT COUNT(*) FROM runs WHERE status = 'pending'"},
      {kRunsOfPlayer,
       "SELECT " + Columns("r.") + " FROM runs r JOIN players p ON p.id = r.player_id "
       "WHERE p.platform_id = $1 AND p.platform_user_id = $2 ORDER BY r.id"},
      // The best verified run per board, the first posted of equal ones, as verdicts would leave it.
      {kVerifiedRebuild,
       "INSERT INTO verified_scores (game_mode_id, daily_day, player_id, score, reached_at, run_id) "
       "SELECT r.game_mode_id, r.daily_day, r.player_id, r.score, r.created_at, r.id FROM runs r "
       "WHERE r.player_id = $1 AND r.status = 'verified' AND NOT EXISTS (SELECT 1 FROM runs t "
       "WHERE t.player_id = r.player_id AND t.game_mode_id = r.game_mode_id AND t.daily_day = r.daily_day "
       "AND t.status = 'verified' AND (t.score > r.score OR (t.score = r.score AND t.id < r.id)))"},
  };
}

int64_t ToInt(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) throw StoreError("not a number in a result: " + text);
  return value;
}

RunStatus ToRun(const SqlRow& row) {
  if (row.size() < 8) throw StoreError("short run row");
  return {ToInt(row[0]), row[1], ToInt(row[2]), ToInt(row[3]), ToInt(row[4]), ToInt(row[5]), row[6], ToInt(row[7])};
}

}  // namespace

std::vector<std::string> RunMigrationStatements() {
  return {
      "CREATE TABLE runs (id {ID}, player_id BIGINT NOT NULL REFERENCES players (id), "
      "game_mode_id INTEGER NOT NULL, daily_day INTEGER NOT NULL, score BIGINT NOT NULL, "
      "survival_millis BIGINT NOT NULL, record_base64 TEXT NOT NULL, record_sha256 TEXT NOT NULL UNIQUE, "
      "status TEXT NOT NULL, reason TEXT NOT NULL, attempts INTEGER NOT NULL, lease_owner TEXT NOT NULL, "
      "lease_expires BIGINT NOT NULL, created_at BIGINT NOT NULL, verified_at BIGINT NOT NULL)",
      // The queue is the pending runs alone, oldest first.
      "CREATE INDEX runs_queue ON runs (attempts, id) WHERE status = 'pending'",
      "CREATE INDEX runs_player ON runs (player_id, game_mode_id, daily_day, id)",
      // Each player's best verified score per board: survival is (1, day 0), a daily board (3, its day).
      "CREATE TABLE verified_scores (game_mode_id INTEGER NOT NULL, daily_day INTEGER NOT NULL, "
      "player_id BIGINT NOT NULL REFERENCES players (id), score BIGINT NOT NULL, reached_at BIGINT NOT NULL, "
      "run_id BIGINT NOT NULL, PRIMARY KEY (game_mode_id, daily_day, player_id))",
      "CREATE INDEX verified_scores_rank ON verified_scores (game_mode_id, daily_day, score DESC, reached_at, run_id)",
  };
}

void DropVerifiedScores(SqlConnection& c, int64_t playerId) { c.Run(kVerifiedDrop, {playerId}); }

void RebuildVerifiedScores(SqlConnection& c, int64_t playerId) {
  c.Run(kVerifiedDrop, {playerId});
  c.Run(kVerifiedRebuild, {playerId});
}

void PrepareRunStatements(SqlConnection& c) {
  for (const auto& [id, sql] : Statements(c.SkipLockedClause())) c.Prepare(id, sql);
}

struct SqlStore::PendingRun {
  const RunSubmission* run;
  PostedRun result;
  std::exception_ptr error;
  bool done = false;
};

PostedRun SqlStore::InsertRun(SqlConnection& c, const RunSubmission& r) {
  PostedRun out;
  const auto player = c.Run(kRunPlayer, {r.player.socialPlatformId, r.player.socialPlatformUserId, r.playerName});
  if (player.empty() || player[0].size() < 3) throw StoreError("the player upsert returned no row");
  out.player = {ToInt(player[0][0]), player[0][1], ToInt(player[0][2])};
  auto inserted = c.Run(kRunInsert, {out.player.id, r.gameModeId, r.dailyDay, r.score, r.survivalMillis, r.recordBase64,
                                     r.recordSha256, r.atMicros});
  out.created = !inserted.empty();
  if (inserted.empty()) inserted = c.Run(kRunBySha, {r.recordSha256});
  if (inserted.empty()) throw StoreError("a run with the record's hash is neither new nor found");
  out.run = ToRun(inserted[0]);
  return out;
}

PostedRun SqlStore::PostRun(const RunSubmission& r) {
  if (!groupCommit_) {
    PostedRun out;
    Transact(true, [&](SqlConnection& c) { out = InsertRun(c, r); });
    return out;
  }
  // As score posts do on SQLite: whoever finds no commit under way commits every run queued so
  // far, each in its own savepoint, so one disk flush serves them all.
  PendingRun mine{&r, {}, nullptr, false};
  std::unique_lock lock(runBatchMutex_);
  queuedRuns_.push_back(&mine);
  while (!mine.done) {
    if (committingRuns_) {
      runBatchDone_.wait(lock);
      continue;
    }
    committingRuns_ = true;
    std::vector<PendingRun*> batch;
    batch.swap(queuedRuns_);
    lock.unlock();
    try {
      Transact(true, [&](SqlConnection& c) {
        for (auto* p : batch) {
          p->error = nullptr;  // a retried transaction starts them all again
          c.Execute("SAVEPOINT run");
          try {
            p->result = InsertRun(c, *p->run);
            c.Execute("RELEASE run");
          } catch (const StoreError&) {
            p->error = std::current_exception();
            c.Execute("ROLLBACK TO run");
            c.Execute("RELEASE run");
          }
        }
      });
    } catch (...) {
      for (auto* p : batch) p->error = std::current_exception();  // nothing of the batch committed
    }
    lock.lock();
    for (auto* p : batch) p->done = true;
    committingRuns_ = false;
    runBatchDone_.notify_all();
  }
  if (mine.error) std::rethrow_exception(mine.error);
  return mine.result;
}

std::optional<RunStatus> SqlStore::FindRun(int64_t runId) {
  std::optional<RunStatus> out;
  Transact(false, [&](SqlConnection& c) {
    const auto rows = c.Run(kRunById, {runId});
    if (!rows.empty()) out = ToRun(rows[0]);
  });
  return out;
}

std::vector<LeaderboardRow> SqlStore::ReadVerifiedBoard(int64_t gameModeId, int64_t dailyDay, int64_t limit) {
  std::vector<LeaderboardRow> out;
  Transact(false, [&](SqlConnection& c) {
    const auto rows = c.Run(kVerifiedTop, {gameModeId, dailyDay, limit});
    out.reserve(rows.size());
    for (const auto& row : rows) {
      if (row.size() < 4) throw StoreError("short verified row");
      out.push_back({{ToInt(row[0]), row[1], ToInt(row[2])}, ToInt(row[3])});
    }
  });
  return out;
}

std::optional<RunStatus> SqlStore::LatestRun(const PlayerKey& player, int64_t gameModeId, int64_t dailyDay) {
  std::optional<RunStatus> out;
  Transact(false, [&](SqlConnection& c) {
    const auto rows = c.Run(kRunLatest, {player.socialPlatformId, player.socialPlatformUserId, gameModeId, dailyDay});
    if (!rows.empty()) out = ToRun(rows[0]);
  });
  return out;
}

std::optional<ClaimedRun> SqlStore::ClaimRun(const std::string& owner, int64_t nowMicros, int64_t leaseUntilMicros) {
  std::optional<ClaimedRun> out;
  Transact(true, [&](SqlConnection& c) {
    const auto rows = c.Run(kRunClaim, {owner, nowMicros, leaseUntilMicros});
    if (rows.empty()) return;
    if (rows[0].size() < 10) throw StoreError("short claimed run row");
    out = ClaimedRun{ToRun(rows[0]), ToInt(rows[0][8]), rows[0][9]};
  });
  return out;
}

bool SqlStore::FinishRun(int64_t runId, const std::string& owner, const RunVerdict& v) {
  bool finished = false;
  Transact(true, [&](SqlConnection& c) {
    const auto rows = c.Run(kRunFinish, {runId, owner, v.verified ? "verified" : "refused", v.verified ? "" : v.reason, v.atMicros});
    if (rows.empty()) return;
    finished = true;
    if (!v.verified) return;
    const auto& r = rows[0];
    if (r.size() < 5) throw StoreError("short finished run row");
    c.Run(kVerifiedUpsert, {ToInt(r[1]), ToInt(r[2]), ToInt(r[0]), ToInt(r[3]), ToInt(r[4]), runId});
  });
  return finished;
}

std::vector<RunStatus> SqlStore::ListRuns(const PlayerKey& player) {
  std::vector<RunStatus> out;
  Transact(false, [&](SqlConnection& c) {
    for (const auto& row : c.Run(kRunsOfPlayer, {player.socialPlatformId, player.socialPlatformUserId})) out.push_back(ToRun(row));
  });
  return out;
}

int64_t SqlStore::CountPendingRuns() {
  int64_t n = 0;
  Transact(false, [&](SqlConnection& c) {
    const auto rows = c.Run(kRunsPending, {});
    if (rows.empty() || rows[0].empty()) throw StoreError("a count returned no row");
    n = ToInt(rows[0][0]);
  });
  return n;
}

bool SqlStore::ReleaseRun(int64_t runId, const std::string& owner, const std::string& reason, bool countAttempt) {
  bool released = false;
  Transact(true, [&](SqlConnection& c) {
    released = !c.Run(kRunRelease, {runId, owner, reason, int64_t{countAttempt ? 0 : 1}}).empty();
  });
  return released;
}

}  // namespace tarvik::server
