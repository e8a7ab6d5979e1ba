// The store below the API: upgrading a database left by an earlier schema.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestSupport.h"

namespace tarvik::server::test {
namespace {

// A database as the first schema left it: lists joined the players table for names and aircraft.
void WriteFirstSchemaDatabase(const std::string& path) {
  // Written with plain SQLite calls instead of the store, because the store would create its
  // current schema and leave nothing to upgrade.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Only version 1 is recorded as applied. The rows give Ana 300 points and Bia 500 in game mode
  // 1, in both the all-time table and week 7, with names and aircraft kept in `players` alone.
  const char* sql =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL);"
      "INSERT INTO schema_migrations VALUES (1, 0);"
      "CREATE TABLE players (id INTEGER PRIMARY KEY, platform_id INTEGER NOT NULL, platform_user_id TEXT NOT NULL, "
      "name TEXT NOT NULL, aircraft_id BIGINT NOT NULL, UNIQUE (platform_id, platform_user_id));"
      "CREATE TABLE submissions (id INTEGER PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players (id), "
      "game_mode_id INTEGER NOT NULL, score BIGINT NOT NULL, submitted_at BIGINT NOT NULL);"
      "CREATE TABLE best_scores (player_id BIGINT NOT NULL REFERENCES players (id), game_mode_id INTEGER NOT NULL, "
      "score BIGINT NOT NULL, reached_at BIGINT NOT NULL, submission_id BIGINT NOT NULL, "
      "PRIMARY KEY (player_id, game_mode_id));"
      "CREATE INDEX best_scores_rank ON best_scores (game_mode_id, score DESC, reached_at, submission_id, player_id);"
      "CREATE TABLE weekly_scores (week_start BIGINT NOT NULL, game_mode_id INTEGER NOT NULL, "
      "player_id BIGINT NOT NULL REFERENCES players (id), score BIGINT NOT NULL, reached_at BIGINT NOT NULL, "
      "submission_id BIGINT NOT NULL, PRIMARY KEY (week_start, game_mode_id, player_id));"
      "CREATE INDEX weekly_scores_rank ON weekly_scores "
      "(week_start, game_mode_id, score DESC, reached_at, submission_id, player_id);"
      "INSERT INTO players VALUES (1, 1, 'a', 'Ana', 3), (2, 2, 'b', 'Bia', 5);"
      "INSERT INTO submissions VALUES (1, 1, 1, 300, 10), (2, 2, 1, 500, 20);"
      "INSERT INTO best_scores VALUES (1, 1, 300, 10, 1), (2, 1, 500, 20, 2);"
      "INSERT INTO weekly_scores VALUES (7, 1, 1, 300, 10, 1), (7, 1, 2, 500, 20, 2);";
  // SQLite allocates this message on failure and leaves it null on success; sqlite3_free accepts
  // both.
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  // Closed before the store opens the same file, so the upgrade finds no other connection to it.
  sqlite3_close(db);
}

TEST(StoreTest, AnOlderDatabaseIsUpgradedWithItsScoresNamesAndAircraft) {
  TempDir dir;
  const std::string path = (dir.Path() / "leaderboard.db").string();
  WriteFirstSchemaDatabase(path);
  // Opening the old file is the step under test: the reads below see whatever the upgrade carried
  // over.
  auto store = OpenSqliteStore(path, 1);
  // Mode 1, week 7 and a limit of 10 match the rows written above, so both lists must hold two
  // players.
  const auto board = store->ReadLeaderboard(1, 7, 10);
  ASSERT_EQ(board.global.size(), 2u);
  ASSERT_EQ(board.weekly.size(), 2u);
  // Higher scores come first: Bia's 500 is at index 0 and Ana's 300 at index 1. Checking aircraft
  // 5 and 3 as well shows that each player kept their own data.
  EXPECT_EQ(board.global[0].player.name, "Bia");
  EXPECT_EQ(board.global[0].player.aircraftId, 5);
  EXPECT_EQ(board.global[1].score, 300);
  EXPECT_EQ(board.weekly[1].player.name, "Ana");
  EXPECT_EQ(board.weekly[1].player.aircraftId, 3);

  // New submissions go on from the old ids.
  ScoreSubmission s{{1, "c"}, "Caio", 1, 900, 30, 7};
  // Players 1 and 2 exist already, so the new one must get 3. Numbering that started over would
  // collide with the old rows.
  EXPECT_EQ(store->SubmitScore(s).player.id, 3);
  // 900 beats the 500 carried over, so the new score is ranked together with the old ones, not
  // apart from them.
  EXPECT_EQ(store->ReadLeaderboard(1, 7, 10).global[0].player.name, "Caio");
}

}  // namespace
}  // namespace tarvik::server::test
