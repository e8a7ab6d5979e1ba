#pragma once
// The store logic shared by SQLite and PostgreSQL: one schema, one set of queries, a pool of
// connections (one per worker thread at most).
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/src/SqlConnection.h"
#include "server/src/Store.h"

namespace tarvik::server {

class SqlStore final : public Store {
 public:
  using Connect = std::function<std::unique_ptr<SqlConnection>()>;

  // Opens the first connection at once (so a bad path or address fails here), migrates the
  // schema, and opens the others on demand up to `connections`.
  SqlStore(Connect connect, int connections);

  SubmissionResult SubmitScore(const ScoreSubmission& submission) override;
  Leaderboard ReadLeaderboard(int64_t gameModeId, int64_t weekStartDay, int64_t limit) override;
  PlayerRecord SetAircraft(const PlayerKey& player, int64_t aircraftId) override;
  void SeedPlayers(int64_t count, int64_t atMicros, int64_t weekStartDay) override;
  int64_t CountPlayers() override;

 private:
  class Lease;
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
};

}  // namespace tarvik::server
