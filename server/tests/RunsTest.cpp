// Replayed runs over real HTTP on loopback, against SQLite and PostgreSQL: posting, the verified
// boards, the daily day's window, and the verifiers' supervision, with a scripted stand-in worker
// for the misbehaving processes and the game's own binary for the real thing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "TestSupport.h"
#include "common/Base64.h"
#include "server/src/Metrics.h"
#include "server/src/RequestReader.h"

namespace tarvik::server::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// 2026-12-23, noon UTC (a Wednesday of the tests' week).
constexpr int64_t kToday = 20261223;

// The claims in the body and the contents of `record` are independent arguments, which is how
// tests post a run that says something other than its record. An empty `name` becomes "Pilot "
// plus the user id.
std::string RunBody(const std::string& userId, int mode, int64_t score, int64_t millis, int64_t day, const std::string& record,
                    const std::string& name = "") {
  nlohmann::ordered_json j;
  j["playerName"] = name.empty() ? "Pilot " + userId : name;
  j["socialPlatformUserId"] = userId;
  j["socialPlatformId"] = 1;
  j["gameModeId"] = mode;
  j["score"] = score;
  j["survivalMillis"] = millis;
  j["dailyDay"] = day;
  j["record"] = common::Base64Encode(record);
  return j.dump();
}

// The stand-in worker reads a record written as text, "SCORE MILLIS MODE DAY BEHAVIOUR NONCE", and
// answers what it says; BEHAVIOUR makes it misbehave: hang, hang-once (only on its first try),
// crash, refuse, garbage. It speaks the worker protocol otherwise.
std::string Record(int64_t score, int64_t millis, int mode, int64_t day, const std::string& behaviour = "-",
                   const std::string& nonce = "") {
  // Record(500, 40'000, 1, 0) gives "500 40000 1 0 - 500-40000". Two calls with the same arguments
  // give the same bytes, which the service takes for one record; a nonce of its own tells
  // otherwise equal records apart.
  return std::to_string(score) + " " + std::to_string(millis) + " " + std::to_string(mode) + " " + std::to_string(day) + " " +
         behaviour + " " + (nonce.empty() ? std::to_string(score) + "-" + std::to_string(millis) : nonce);
}

// The script loops over requests: a header line "RUN id n", then n bytes of record, which `set --`
// splits into $1 to $6, so $5 is the behaviour. hang-once leaves a marker file named after the run
// id in `dir`; the fresh process that gets the retry finds it and answers normally.
std::string WriteStandIn(const std::filesystem::path& dir) {
  const auto path = dir / "stand-in-worker";
  std::ofstream out(path);
  out << "#!/bin/bash\n"
         "[ \"$1\" = --verify-worker ] || exit 3\n"
         "while IFS=' ' read -r word id n; do\n"
         "  [ \"$word\" = RUN ] || { echo \"REFUSED 0 bad request\"; exit 2; }\n"
         "  record=$(head -c \"$n\")\n"
         "  set -- $record\n"
         "  case \"$5\" in\n"
         "    hang) sleep 60 ;;\n"
         "    hang-once) if [ ! -e \""
      << dir.string()
      << "/hung-$id\" ]; then touch \"" << dir.string()
      << "/hung-$id\"; sleep 60; fi ;;\n"
         "    crash) exit 1 ;;\n"
         "    refuse) echo \"REFUSED $id the record's simulation version 9 is not this game's 1\"; continue ;;\n"
         "    garbage) echo \"HELLO THERE\"; continue ;;\n"
         "  esac\n"
         "  echo \"VERIFIED $id $1 $2 $3 $4\"\n"
         "done\n";
  // Closed before anyone runs it: the text must be fully written, and Linux can refuse to execute
  // a file that is still open for writing.
  out.close();
  ::chmod(path.c_str(), 0700);
  return path.string();
}

// Every test gets a fresh service on the backend under test, with no verifier running until the
// test calls StartVerifiers. That makes the pending state something a test can check without a
// race.
class RunsTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test's body, so the null service_ and client_ are not used.
    if (GetParam() == Backend::Postgres && !PostgresSchema::ServerConnection()) {
      GTEST_SKIP() << "TARVIK_TEST_POSTGRES is not set: no PostgreSQL server to test against "
                      "(server/scripts/with-postgres starts a throw-away one)";
    }
    service_ = std::make_unique<TestService>(GetParam());
    // Two days and twelve hours past kMonday is noon on kToday. The clock stands still unless a
    // test moves it, so the daily window can't shift during a test.
    service_->Clock().Set(kMonday + 2 * kMicrosPerDay + 12 * 3'600'000'000LL);
    client_ = service_->Connect();
  }

  // timeoutMs limits one attempt at a run, not all its attempts together. The short idle wait
  // makes the verifiers look for new runs often, which keeps the tests quick.
  VerifierSettings StandIn(int64_t timeoutMs = 5000) {
    VerifierSettings s;
    s.command = WriteStandIn(dir_.Path());
    s.timeoutMs = timeoutMs;
    s.idleWaitMs = 50;
    s.memoryMb = 0;
    return s;
  }

  Response Post(const std::string& body) {
    auto r = client_->Request("POST", "/runs", body);
    EXPECT_TRUE(r.has_value());
    // A missing reply is recorded as a failure and becomes a default Response, so callers can go
    // on comparing fields without checking for it.
    return r.value_or(Response{});
  }

  // Posts and returns the run id (expecting 202).
  int64_t Posted(const std::string& body) {
    const auto r = Post(body);
    EXPECT_EQ(r.status, 202u) << r.body;
    EXPECT_EQ(r.Json()["status"], "pending");
    return r.Json().value("runId", int64_t{0});
  }

  json Run(int64_t id) {
    auto r = client_->Request("GET", "/runs/" + std::to_string(id));
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and only
    // work in void functions.
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
    return r ? r->Json() : json();
  }

  // The run once it is no longer pending (or as it is after `wait`).
  json Settled(int64_t id, std::chrono::milliseconds wait = 10s) {
    // Measured in real time and not by the service's manual clock, since the workers are real
    // processes. When the wait runs out, the run is returned still pending and the caller's check
    // on the status fails.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    json j = Run(id);
    while (j["status"] == "pending" && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
      j = Run(id);
    }
    return j;
  }

  json Board(int mode, int64_t day = 0, const std::string& extra = "") {
    std::string target = "/runs/leaderboard?gameModeId=" + std::to_string(mode);
    // Only mode 3, the daily challenge, has a board per day. `extra` is appended as it is and must
    // begin with "&".
    if (mode == 3) target += "&dailyDay=" + std::to_string(day);
    auto r = client_->Request("GET", target + extra);
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
    return r ? r->Json() : json();
  }

  // Keeps the order in which the service lists the rows, so comparing the result checks the
  // ranking as well as the contents.
  static std::vector<std::pair<std::string, int64_t>> Rows(const json& board) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& row : board["leaderboardItems"]) out.emplace_back(row["player"]["name"], row["score"]);
    return out;
  }

  void Advance(int64_t micros) { service_->Clock().Advance(micros); }

  // Members are destroyed in reverse order: the client first, then the service, and last the
  // folder that holds the worker script and its marker files.
  TempDir dir_;
  std::unique_ptr<TestService> service_;
  std::unique_ptr<Client> client_;
};

TEST_P(RunsTest, APostedRunWaitsPendingThenEntersItsVerifiedBoardOnly) {
  // No verifier yet: runs stay pending and no board shows them.
  const int64_t survival = Posted(RunBody("ann", 1, 500, 40'000, 0, Record(500, 40'000, 1, 0)));
  const int64_t daily = Posted(RunBody("ann", 3, 300, 30'000, kToday, Record(300, 30'000, 3, kToday)));
  const int64_t yesterday = Posted(RunBody("bob", 3, 700, 60'000, kToday - 1, Record(700, 60'000, 3, kToday - 1)));
  EXPECT_EQ(Run(survival)["status"], "pending");
  EXPECT_EQ(Run(survival)["score"], 500);
  EXPECT_TRUE(Board(1)["leaderboardItems"].empty());
  // Naming a player in the query adds their own run to the answer, so they can see it waiting
  // while the board itself is still empty.
  const auto marked = Board(3, kToday, "&socialPlatformId=1&socialPlatformUserId=ann");
  EXPECT_EQ(marked["dailyDay"], kToday);
  EXPECT_EQ(marked["playerRun"], (json{{"runId", daily}, {"status", "pending"}, {"score", 300}}));

  service_->StartVerifiers(StandIn());
  EXPECT_EQ(Settled(survival)["status"], "verified");
  EXPECT_EQ(Settled(daily)["status"], "verified");
  EXPECT_EQ(Settled(yesterday)["status"], "verified");
  EXPECT_FALSE(Run(survival).contains("reason"));

  // Each board holds its own runs, in the row format of the other lists.
  const auto board = Board(1);
  EXPECT_EQ(board["gameModeId"], 1);
  ASSERT_EQ(board["leaderboardItems"].size(), 1u);
  EXPECT_EQ(board["leaderboardItems"][0]["player"]["name"], "Pilot ann");
  EXPECT_EQ(board["leaderboardItems"][0]["aircraftId"], 1);
  EXPECT_EQ(Rows(Board(3, kToday)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 300}}));
  EXPECT_EQ(Rows(Board(3, kToday - 1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot bob", 700}}));
  // A valid date with no runs gives an empty board and not an error, even though a run for that
  // day could no longer be posted.
  EXPECT_TRUE(Board(3, kToday - 2)["leaderboardItems"].empty());
  EXPECT_EQ(Board(3, kToday, "&socialPlatformId=1&socialPlatformUserId=ann")["playerRun"]["status"], "verified");
  EXPECT_TRUE(Board(3, kToday, "&socialPlatformId=1&socialPlatformUserId=nobody")["playerRun"].is_null());

  // A player's best counts: a lower run is verified but leaves the board; a higher one replaces it.
  EXPECT_EQ(Settled(Posted(RunBody("ann", 1, 200, 20'000, 0, Record(200, 20'000, 1, 0))))["status"], "verified");
  EXPECT_EQ(Rows(Board(1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 500}}));
  EXPECT_EQ(Settled(Posted(RunBody("ann", 1, 900, 90'000, 0, Record(900, 90'000, 1, 0))))["status"], "verified");
  EXPECT_EQ(Settled(Posted(RunBody("cy", 1, 600, 50'000, 0, Record(600, 50'000, 1, 0))))["status"], "verified");
  EXPECT_EQ(Rows(Board(1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 900}, {"Pilot cy", 600}}));
  // The old lists know nothing of runs.
  auto old = client_->Request("GET", "/leaderboard?gameModeId=1");
  ASSERT_TRUE(old);
  // Must be checked before the score post below, which puts a row on this list.
  EXPECT_TRUE(old->Json()["leaderboardItems"].empty());
  // A rename through a score post shows on the verified board too.
  EXPECT_EQ(client_->Status("POST", "/leaderboard", ScoreBody("Ann R.", "ann", 1, 1, 1)), 200u);
  EXPECT_EQ(Rows(Board(1))[0].first, "Ann R.");
}

TEST_P(RunsTest, TheSameRecordIsAcceptedOnceWhoeverPostsItAgain) {
  const std::string record = Record(400, 30'000, 1, 0);
  const int64_t id = Posted(RunBody("ann", 1, 400, 30'000, 0, record));
  for (const char* who : {"ann", "eve"}) {
    // The repeat claims 999'999 and, for "eve", another player. The record alone identifies the
    // run, so both get status 200 with the first post's id and its score of 400.
    const auto again = Post(RunBody(who, 1, 999'999, 30'000, 0, record));
    EXPECT_EQ(again.status, 200u) << who;
    EXPECT_EQ(again.Json()["runId"], id) << who;
    EXPECT_EQ(again.Json()["status"], "pending") << who;
    EXPECT_EQ(again.Json()["score"], 400) << who;  // the first post's claim stands
  }
  service_->StartVerifiers(StandIn());
  EXPECT_EQ(Settled(id)["status"], "verified");
  // A repeat after the verdict reports the run as it now stands, and "eve" still gains no row on
  // the board.
  const auto again = Post(RunBody("eve", 1, 400, 30'000, 0, record));
  EXPECT_EQ(again.status, 200u);
  EXPECT_EQ(again.Json()["status"], "verified");
  EXPECT_EQ(Rows(Board(1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 400}}));

  // Posted at the same moment from eight connections (the same commit on SQLite, racing
  // transactions on PostgreSQL): one is new, the others get it.
  const std::string shared = Record(777, 7'000, 1, 0);
  std::vector<std::thread> threads;
  // Sized before the threads start, and each thread writes only its own element, so no lock is
  // needed.
  std::vector<Response> replies(8);
  for (size_t i = 0; i < replies.size(); ++i) {
    threads.emplace_back([&, i] {
      // A connection per thread lets the posts really overlap; the shared client_ would not.
      auto c = service_->Connect();
      replies[i] = c->Request("POST", "/runs", RunBody("racer" + std::to_string(i), 1, 777, 7'000, 0, shared)).value_or(Response{});
    });
  }
  for (auto& t : threads) t.join();
  std::set<int64_t> ids;
  int created = 0;
  for (const auto& r : replies) {
    // 202 marks a newly created run and 200 one already known, so exactly one of the eight may be
    // a 202.
    created += r.status == 202 ? 1 : 0;
    EXPECT_TRUE(r.status == 202 || r.status == 200) << r.body;
    ids.insert(r.Json().value("runId", int64_t{0}));
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(ids.size(), 1u);
}

TEST_P(RunsTest, ARunWhoseReplayDiffersFromWhatWasPostedIsRefusedWithTheReason) {
  service_->StartVerifiers(StandIn());
  struct Case {
    const char* what;
    std::string body;
    const char* reason;
  };
  // The first three records would replay alike, as 500 points in 40000 ms in mode 1. The nonces
  // "b" and "c" keep the later two from being taken for repeats of the first, which would answer
  // 200 where Posted expects 202. The third case differs in both mode and day, and its reason
  // lists both, joined by "; ".
  const Case cases[] = {
      {"score raised", RunBody("a", 1, 5000, 40'000, 0, Record(500, 40'000, 1, 0)), "the replay scores 500, not the posted 5000"},
      {"time raised", RunBody("b", 1, 500, 99'000, 0, Record(500, 40'000, 1, 0, "-", "b")),
       "the replay survives 40000 ms, not the posted 99000"},
      {"survival posted as daily", RunBody("c", 3, 500, 40'000, kToday, Record(500, 40'000, 1, 0, "-", "c")),
       "the record is a run of game mode 1, posted as 3; the record is of daily day 0, posted as 20261223"},
      {"yesterday's record as today's", RunBody("d", 3, 500, 40'000, kToday, Record(500, 40'000, 3, kToday - 1)),
       "the record is of daily day 20261222, posted as 20261223"},
      {"refused by the replay", RunBody("e", 1, 500, 40'000, 0, Record(500, 40'000, 1, 0, "refuse")),
       "the replay refused it: the record's simulation version 9 is not this game's 1"},
  };
  for (const auto& c : cases) {
    const auto run = Settled(Posted(c.body));
    EXPECT_EQ(run["status"], "refused") << c.what;
    EXPECT_EQ(run.value("reason", ""), c.reason) << c.what;
  }
  // A refused run enters neither the board it was posted to nor the one its record belongs to.
  EXPECT_TRUE(Board(1)["leaderboardItems"].empty());
  EXPECT_TRUE(Board(3, kToday)["leaderboardItems"].empty());
}

TEST_P(RunsTest, MalformedRunsAndDaysOutsideTodayAndYesterdayGetA400) {
  const std::string ok = Record(1, 1, 3, kToday);
  // Starts from a valid daily run and changes a single field, so the 400 can only come from that
  // edit.
  auto body = [&](auto edit) {
    auto j = json::parse(RunBody("ann", 3, 1, 1, kToday, ok));
    edit(j);
    return j.dump();
  };
  // The size limit applies to the decoded record: RunBody encodes kMaxRunRecordBytes + 1 bytes
  // here, and exactly kMaxRunRecordBytes is accepted further down, although its Base64 text is a
  // third longer.
  const std::pair<const char*, std::string> refused[] = {
      {"tomorrow", RunBody("a", 3, 1, 1, kToday + 1, ok)},
      {"the day before yesterday", RunBody("a", 3, 1, 1, kToday - 2, ok)},
      {"no day on a daily run", RunBody("a", 3, 1, 1, 0, ok)},
      {"a day on a survival run", RunBody("a", 1, 1, 1, kToday, ok)},
      {"campaign", RunBody("a", 2, 1, 1, 0, ok)},
      {"unknown mode", RunBody("a", 4, 1, 1, 0, ok)},
      {"negative score", RunBody("a", 1, -1, 1, 0, ok)},
      {"empty record", RunBody("a", 1, 1, 1, 0, "")},
      {"record not Base64", body([](json& j) { j["record"] = "not base64!"; })},
      {"record with a line break", body([](json& j) { j["record"] = "QUJD\nREVG"; })},
      {"record past 64 KiB", RunBody("a", 1, 1, 1, 0, std::string(kMaxRunRecordBytes + 1, 'x'))},
      {"record a number", body([](json& j) { j["record"] = 12; })},
      {"no record", body([](json& j) { j.erase("record"); })},
      {"no survival time", body([](json& j) { j.erase("survivalMillis"); })},
      {"not JSON", "{\"record\":"},
  };
  for (const auto& [what, b] : refused) {
    const auto r = Post(b);
    EXPECT_EQ(r.status, 400u) << what << ": " << r.body;
    EXPECT_FALSE(r.Json()["erros"].empty()) << what;
  }
  // Today and yesterday by the service's clock, also right after midnight.
  EXPECT_EQ(Post(RunBody("a", 3, 1, 1, kToday, ok)).status, 202u);
  EXPECT_EQ(Post(RunBody("a", 3, 1, 1, kToday - 1, Record(1, 1, 3, kToday - 1))).status, 202u);
  // One microsecond into Thursday. kToday + 1 is now today and kToday is yesterday, while kToday -
  // 1, accepted a moment ago, falls out: the window goes by calendar dates and not by the last 48
  // hours.
  service_->Clock().Set(kMonday + 3 * kMicrosPerDay + 1);
  EXPECT_EQ(Post(RunBody("a", 3, 1, 1, kToday + 1, Record(1, 1, 3, kToday + 1))).status, 202u);
  // A score of 2 makes this a new record; repeating `ok` would be answered with 200 as already
  // known.
  EXPECT_EQ(Post(RunBody("a", 3, 2, 1, kToday, Record(2, 1, 3, kToday))).status, 202u);
  EXPECT_EQ(Post(RunBody("a", 3, 1, 1, kToday - 1, Record(3, 1, 3, kToday - 1))).status, 400u);

  // The largest record fits; only this request gets the larger body limit.
  EXPECT_EQ(Post(RunBody("a", 1, 1, 1, 0, std::string(kMaxRunRecordBytes, 'y'))).status, 202u);
  // The JSON after the 20'000 spaces is valid, so only the size can cause the 413.
  auto big = client_->Request("POST", "/leaderboard", std::string(20'000, ' ') + ScoreBody("a", "a", 1, 1, 1));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413u);
  client_ = service_->Connect();  // a refused body closes its connection

  // 20261340 has the right number of digits but names month 13 and day 40. The last query gives a
  // platform without the user id that must go with it.
  const std::pair<const char*, std::string> badQueries[] = {
      {"no mode", "/runs/leaderboard"},
      {"campaign board", "/runs/leaderboard?gameModeId=2"},
      {"daily without a day", "/runs/leaderboard?gameModeId=3"},
      {"daily with a non-date", "/runs/leaderboard?gameModeId=3&dailyDay=20261340"},
      {"player half given", "/runs/leaderboard?gameModeId=1&socialPlatformId=1"},
  };
  for (const auto& [what, target] : badQueries) EXPECT_EQ(client_->Status("GET", target), 400u) << what;
  EXPECT_EQ(client_->Status("GET", "/runs/999999"), 404u);
  EXPECT_EQ(client_->Status("GET", "/runs/abc"), 404u);
  // A known path with the wrong method gets 405, whereas an id that is unknown or not a number
  // gets 404.
  EXPECT_EQ(client_->Status("GET", "/runs"), 405u);
  EXPECT_EQ(client_->Status("POST", "/runs/1", "{}"), 405u);
}

TEST_P(RunsTest, AHangingWorkerIsKilledAndItsRunRetriedWhileTheServiceKeepsAnswering) {
  // The deadline leaves room for a loaded machine's slow requests: the run must still be the hung
  // worker's while they are asked.
  auto& pool = service_->StartVerifiers(StandIn(3000));
  // The first attempt sleeps for 60 s and is killed after 3000 ms; the second finds the marker
  // file and answers.
  const int64_t id = Posted(RunBody("ann", 1, 800, 70'000, 0, Record(800, 70'000, 1, 0, "hang-once")));
  // While the worker hangs on it, status and the run's own state answer promptly.
  for (int i = 0; i < 5; ++i) {
    // Five rounds that keep to 400 ms each, plus 50 ms of sleep, take at most 2250 ms. That is
    // within the 3000 ms deadline, so the worker is still hanging during all of them.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(client_->Status("GET", "/status"), 200u);
    EXPECT_EQ(Run(id)["status"], "pending");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 400ms);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(Settled(id)["status"], "verified");
  const auto totals = pool.Totals();
  EXPECT_EQ(totals.failedAttempts, 1u);
  EXPECT_EQ(totals.workersStarted, 2u);  // the hung one killed, a fresh one took the retry
  // Both the killed attempt and the successful one count.
  EXPECT_EQ(service_->Storage().FindRun(id)->attempts, 2);
  const std::string metrics = pool.MetricsText();
  for (const char* line : {"tarvik_verifier_failed_attempts_total 1\n",
                           "tarvik_verifier_workers_started_total 2\n", "tarvik_runs_pending 0\n"}) {
    EXPECT_NE(metrics.find(line), std::string::npos) << line << metrics;
  }
  EXPECT_EQ(Rows(Board(1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 800}}));
}

TEST_P(RunsTest, AWorkerThatAlwaysHangsCrashesOrBabblesHasItsRunRefusedAfterThreeAttempts) {
  // The short deadline keeps the hanging case quick: three attempts of 300 ms take about 0.9 s.
  // The same number appears in the reason expected below.
  service_->StartVerifiers(StandIn(300));
  const std::pair<const char*, const char*> cases[] = {
      {"hang", "not verified in 3 attempts: the verifier took longer than 300 ms"},
      {"crash", "not verified in 3 attempts: the verifier exited with status 1 during the replay"},
      {"garbage", "not verified in 3 attempts: the verifier answered \"HELLO THERE\""},
  };
  std::vector<int64_t> ids;
  // The behaviour is part of the record's text, so these three runs with equal scores still count
  // as different records.
  for (const auto& [behaviour, reason] : cases) ids.push_back(Posted(RunBody(behaviour, 1, 1, 1, 0, Record(1, 1, 1, 0, behaviour))));
  // A good run posted behind them still gets through.
  const int64_t good = Posted(RunBody("fine", 1, 5, 5, 0, Record(5, 5, 1, 0)));
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto run = Settled(ids[i], 15s);
    EXPECT_EQ(run["status"], "refused") << cases[i].first;
    EXPECT_EQ(run.value("reason", ""), cases[i].second) << cases[i].first;
  }
  EXPECT_EQ(Settled(good)["status"], "verified");
}

// A command that cannot be run costs no run an attempt: the runs wait for a verifier that works.
TEST_P(RunsTest, AVerifierCommandThatCannotRunLeavesRunsPendingWithoutAttempts) {
  auto settings = StandIn();
  settings.command = (dir_.Path() / "no-such-worker").string();
  auto& pool = service_->StartVerifiers(settings);
  const int64_t id = Posted(RunBody("ann", 1, 1, 1, 0, Record(1, 1, 1, 0)));
  // Nothing signals that a verifier has failed to start, so the test waits a fixed time: 300 ms
  // covers about six idle waits of 50 ms.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Run(id)["status"], "pending");
  EXPECT_EQ(service_->Storage().FindRun(id)->attempts, 0);
  EXPECT_EQ(pool.Totals().workersStarted, 0u);
}

// The operator's removal takes a player off the verified boards too, and a restore brings back
// their best verified run of each board.
TEST_P(RunsTest, TheOperatorsRemovalAndRestoreReachTheVerifiedBoards) {
  service_->StartVerifiers(StandIn());
  // "ann" gets two runs on the survival board and one on a daily board, so the restore has to
  // choose 900 over 300 on the first and treat the second separately.
  for (const auto& body : {RunBody("ann", 1, 300, 3, 0, Record(300, 3, 1, 0)), RunBody("ann", 1, 900, 9, 0, Record(900, 9, 1, 0)),
                           RunBody("ann", 3, 50, 5, kToday, Record(50, 5, 3, kToday)),
                           RunBody("bob", 1, 500, 5, 0, Record(500, 5, 1, 0))}) {
    EXPECT_EQ(Settled(Posted(body))["status"], "verified");
  }
  Store& store = service_->Storage();
  // The key is the platform id and the user id. The runs come back in the order posted, which the
  // indexes below rely on: 300, 900, then the daily 50.
  const auto runs = store.ListRuns({1, "ann"});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].score, 900);
  EXPECT_EQ(runs[2].dailyDay, kToday);
  EXPECT_EQ(runs[2].status, "verified");
  // Removal and restore act on the store directly, behind the HTTP layer, whose cached lists still
  // hold the old rows until the clock moves on.
  store.RemoveScores({1, "ann"}, "a bot's runs", 1);
  Advance(2'000'000);  // past the cached lists' age
  EXPECT_EQ(Rows(Board(1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot bob", 500}}));
  EXPECT_TRUE(Board(3, kToday)["leaderboardItems"].empty());
  store.RestoreScores({1, "ann"}, "not a bot after all", 2);
  Advance(2'000'000);
  EXPECT_EQ(Rows(Board(1)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 900}, {"Pilot bob", 500}}));
  EXPECT_EQ(Rows(Board(3, kToday)), (std::vector<std::pair<std::string, int64_t>>{{"Pilot ann", 50}}));
}

// A verifier's instance that dies leaves its lease behind: the run is taken again once the lease
// runs out, and the dead instance's late verdict changes nothing.
TEST_P(RunsTest, AnExpiredLeaseLetsAnotherInstanceTakeTheRun) {
  // No verifier is started; the test plays both instances itself through the store's calls.
  Store& store = service_->Storage();
  const int64_t id = Posted(RunBody("ann", 1, 10, 10, 0, Record(10, 10, 1, 0)));
  const int64_t now = service_->Clock().NowMicros();
  // The lease lasts 1000 microseconds and belongs to the name "dead/0". Taking the run already
  // counts as an attempt, before there is any verdict.
  const auto first = store.ClaimRun("dead/0", now, now + 1000);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->run.id, id);
  EXPECT_EQ(first->run.attempts, 1);
  EXPECT_EQ(common::Base64Decode(first->recordBase64), Record(10, 10, 1, 0));
  // At now + 999 the lease still holds and there is nothing to take; at now + 1000, its exact end,
  // the run is free again.
  EXPECT_FALSE(store.ClaimRun("alive/0", now + 999, now + 5000));
  const auto second = store.ClaimRun("alive/0", now + 1000, now + 5000);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->run.attempts, 2);
  // Finishing and releasing both require the name that holds the lease at that moment. The late
  // calls return false, and the run stays with "alive/0".
  EXPECT_FALSE(store.FinishRun(id, "dead/0", {true, "", now}));
  EXPECT_FALSE(store.ReleaseRun(id, "dead/0", "late", true));
  EXPECT_TRUE(store.FinishRun(id, "alive/0", {true, "", now + 2000}));
  EXPECT_EQ(Run(id)["status"], "verified");
  // The time is far past the second lease's end, yet a finished run is never handed out again.
  EXPECT_FALSE(store.ClaimRun("alive/0", now + 10'000'000, now + 20'000'000));
}

// Verifiers of several instances on one PostgreSQL database never take the same run.
TEST_P(RunsTest, ConcurrentClaimsTakeEachRunOnce) {
  if (GetParam() != Backend::Postgres) GTEST_SKIP() << "several instances share a PostgreSQL queue";
  // Seven players share the sixty runs, and `i` as both score and time makes every record
  // different, so each post creates a run of its own.
  for (int i = 0; i < 60; ++i) Posted(RunBody("p" + std::to_string(i % 7), 1, i, i, 0, Record(i, i, 1, 0)));
  std::vector<std::unique_ptr<Store>> stores;
  for (int i = 0; i < 4; ++i) stores.push_back(OpenPostgresStore(service_->Schema()->ConnectionString(), 1));
  std::mutex mutex;
  // A multiset keeps duplicates, so a run taken twice would show up in its size.
  std::multiset<int64_t> taken;
  std::vector<std::thread> threads;
  const int64_t now = service_->Clock().NowMicros();
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      // Each thread takes runs until none is left. They all pass the same `now`, so by their
      // reckoning no 60 s lease runs out and no run becomes free a second time.
      while (auto claim = stores[static_cast<size_t>(i)]->ClaimRun("instance-" + std::to_string(i), now, now + 60'000'000)) {
        std::lock_guard lock(mutex);
        taken.insert(claim->run.id);
      }
    });
  }
  for (auto& t : threads) t.join();
  // Sixty taken and sixty distinct together mean that no run was missed and none was taken twice.
  EXPECT_EQ(taken.size(), 60u);
  EXPECT_EQ(std::set<int64_t>(taken.begin(), taken.end()).size(), 60u);
}

// Ids are folded into "/runs/{id}", so the number of metric series doesn't grow with the number of
// runs. The query is ignored, and an id that isn't all digits, or is empty, counts as "other".
TEST(RunsMetricsTest, EveryRunsStatusCountsUnderOneRoute) {
  const auto route = [](std::string_view target) { return std::string(Metrics::kRoutes[Metrics::RouteOf(target)]); };
  EXPECT_EQ(route("/runs"), "/runs");
  EXPECT_EQ(route("/runs/leaderboard?gameModeId=3&dailyDay=20261231"), "/runs/leaderboard");
  EXPECT_EQ(route("/runs/12"), "/runs/{id}");
  EXPECT_EQ(route("/runs/987654321?x=1"), "/runs/{id}");
  EXPECT_EQ(route("/runs/12a"), "other");
  EXPECT_EQ(route("/runs/"), "other");
}

// Runs each TEST_P above once per backend, with the backend's name as the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Stores, RunsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace tarvik::server::test
