// The operator's command on a player's scores: list, remove and restore, each kept in the
// submissions with its reason, on both backends.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace tarvik::server::test {
namespace {

class AdminTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) {
      if (!PostgresSchema::ServerConnection()) GTEST_SKIP() << "TARVIK_TEST_POSTGRES is not set";
      schema_ = std::make_unique<PostgresSchema>();
      store_ = OpenPostgresStore(schema_->ConnectionString(), 1);
    } else {
      store_ = OpenSqliteStore((dir_.Path() / "leaderboard.db").string(), 1);
    }
  }

  void Submit(const std::string& user, const std::string& name, int64_t score, int64_t at) {
    ScoreSubmission s;
    s.player = {1, user};
    s.playerName = name;
    s.gameModeId = 1;
    s.score = score;
    s.atMicros = at;
    s.weekStartDay = IsoWeekStartDay(at);
    store_->SubmitScore(s);
  }

  // "name:score" per row, global then weekly, for the week of `at`.
  std::string Lists(int64_t at) {
    const auto board = store_->ReadLeaderboard(1, IsoWeekStartDay(at), 10);
    std::string out;
    for (const auto& r : board.global) out += r.player.name + ":" + std::to_string(r.score) + " ";
    out += "| ";
    for (const auto& r : board.weekly) out += r.player.name + ":" + std::to_string(r.score) + " ";
    return out;
  }

  TempDir dir_;
  std::unique_ptr<PostgresSchema> schema_;
  std::unique_ptr<Store> store_;
};

TEST_P(AdminTest, RemovedScoresLeaveBothListsAndARestoreBringsBackWhatTheyWere) {
  const int64_t lastWeek = kMonday - 3 * kMicrosPerDay, thisWeek = kMonday + kMicrosPerDay;
  Submit("cheat", "Cheat", 900, lastWeek);
  Submit("cheat", "Cheat", 400, thisWeek);
  Submit("cheat", "Cheat", 400, thisWeek + 5);  // an equal score later: the earlier one ranks
  Submit("ana", "Ana", 500, thisWeek + 1);
  Submit("bia", "Bia", 400, thisWeek + 2);
  const std::string before = Lists(thisWeek);
  ASSERT_EQ(before, "Cheat:900 Ana:500 Bia:400 | Ana:500 Cheat:400 Bia:400 ");

  EXPECT_EQ(store_->RemoveScores({1, "cheat"}, "reported by three players", kMonday + 2 * kMicrosPerDay), 3);
  EXPECT_EQ(Lists(thisWeek), "Ana:500 Bia:400 | Ana:500 Bia:400 ");
  const auto listed = store_->ListSubmissions({1, "cheat"});
  ASSERT_EQ(listed.size(), 3u);
  for (const auto& e : listed) {
    EXPECT_NE(e.removedAtMicros, 0);
    EXPECT_NE(e.note.find("reported by three players"), std::string::npos) << e.note;
  }
  // A removed player plays on: a new score counts, the removed ones do not.
  Submit("cheat", "Cheat", 100, thisWeek + 10);
  EXPECT_EQ(Lists(thisWeek), "Ana:500 Bia:400 Cheat:100 | Ana:500 Bia:400 Cheat:100 ");

  EXPECT_EQ(store_->RestoreScores({1, "cheat"}, "the report was wrong", kMonday + 3 * kMicrosPerDay), 3);
  EXPECT_EQ(Lists(thisWeek), before);
  for (const auto& e : store_->ListSubmissions({1, "cheat"})) {
    EXPECT_EQ(e.removedAtMicros, 0);
    if (e.score != 100) {
      EXPECT_NE(e.note.find("; restored at"), std::string::npos) << e.note;
    }
  }
  // Unknown players have nothing to list or remove.
  EXPECT_TRUE(store_->ListSubmissions({2, "nobody"}).empty());
  EXPECT_EQ(store_->RemoveScores({2, "nobody"}, "x", kMonday), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, AdminTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace tarvik::server::test
