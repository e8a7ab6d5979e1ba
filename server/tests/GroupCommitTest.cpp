// Score posts go to the store's one writer: their replies wait for the commit that holds them,
// while the HTTP threads go on answering everything else, and a stop still answers them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/src/Api.h"
#include "server/src/HttpServer.h"
#include "server/tests/TestSupport.h"

namespace tarvik::server::test {
namespace {

// A connection of its own to the service's SQLite file: it can hold the write lock, as a long
// commit or a stalled disk flush would, and read what is committed.
class Outside {
 public:
  explicit Outside(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Outside() { sqlite3_close(db_); }
  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
  // The committed best score of the player with this user id in mode 1, or -1.
  int64_t Best(const std::string& userId) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT b.score FROM best_scores b JOIN players p ON p.id = b.player_id "
                       "WHERE p.platform_user_id = ?1 AND b.game_mode_id = 1",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, userId.c_str(), -1, SQLITE_TRANSIENT);
    const int64_t score = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return score;
  }

 private:
  sqlite3* db_ = nullptr;
};

struct OneThreadService {
  TempDir dir;
  std::string path = (dir.Path() / "leaderboard.db").string();
  std::unique_ptr<Store> store = OpenSqliteStore(path, 2);
  ManualClock clock{kMonday + 3'600'000'000LL};
  Config config = TestConfig(1);  // one HTTP thread: a post that held it would hold up everything
  Api api{config.credentials, config.limits, *store, clock};
  HttpServer server{config, api};
  OneThreadService() { server.Start(); }
  std::string PostText(const std::string& userId, int64_t score) const {
    const std::string body = ScoreBody("Pilot " + userId, userId, 1, score, 1);
    return "POST /leaderboard HTTP/1.1\r\nHost: x\r\nAuthorization: " + TestAuthorization() +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
};

TEST(GroupCommitTest, PostsAreAnsweredOnlyOnceCommittedAndNeverHoldUpOtherRequests) {
  OneThreadService service;
  Outside outside(service.path);
  outside.Exec("BEGIN IMMEDIATE");  // no commit of the service's can happen now

  std::vector<std::unique_ptr<Client>> posters;
  for (int i = 0; i < 8; ++i) {
    posters.push_back(std::make_unique<Client>(service.server.Port()));
    ASSERT_TRUE(posters.back()->Send(service.PostText("p" + std::to_string(i), 100 + i)));
  }
  Client other(service.server.Port());
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(other.Status("GET", "/status"), 200u);
  EXPECT_EQ(other.Status("GET", "/leaderboard?gameModeId=1"), 200u);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2)) << "other requests waited for the writer";
  for (auto& p : posters) EXPECT_FALSE(p->Read(200)) << "a post was answered before its score could be committed";

  outside.Exec("COMMIT");
  for (int i = 0; i < 8; ++i) {
    const auto r = posters[size_t(i)]->Read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200u) << r->body;
    EXPECT_EQ(r->Json()["bestScore"], 100 + i);
    // Its reply out means its score is in the file for anyone to read.
    EXPECT_EQ(outside.Best("p" + std::to_string(i)), 100 + i);
  }
  const auto board = other.Request("GET", "/leaderboard?gameModeId=1");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Json()["leaderboardItems"].size(), 8u);
}

TEST(GroupCommitTest, AStopAnswersThePostsStillWaitingForTheirCommit) {
  OneThreadService service;
  Outside outside(service.path);
  outside.Exec("BEGIN IMMEDIATE");
  Client poster(service.server.Port());
  ASSERT_TRUE(poster.Send(service.PostText("late", 42)));
  EXPECT_FALSE(poster.Read(200));
  std::thread stopper([&] { service.server.Stop(100); });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // well past the stop's grace
  outside.Exec("COMMIT");
  const auto r = poster.Read();
  stopper.join();
  ASSERT_TRUE(r) << "the post was written but its answer lost to the stop";
  EXPECT_EQ(r->status, 200u);
  EXPECT_EQ(r->headers.at("connection"), "close");
  EXPECT_EQ(outside.Best("late"), 42);
}

}  // namespace
}  // namespace tarvik::server::test
