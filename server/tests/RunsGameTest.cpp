// The verifiers with the game's own binary as their worker: runs recorded by the game's autopilot
// are posted, replayed by `tarvik --verify-worker` and verified, or refused when the post lies.
// It skips only where the game is not built beside the service.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestSupport.h"
#include "common/Base64.h"

namespace tarvik::server::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

#ifdef TARVIK_GAME_BINARY
constexpr const char* kGame = TARVIK_GAME_BINARY;
#else
constexpr const char* kGame = "";
#endif

// Runs a shell command line of our own making and gives its standard output, or nothing when it
// fails.
std::optional<std::string> Output(const std::string& command) {
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  const int status = ::pclose(p);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Replayed {
  int64_t score = 0, millis = 0, mode = 0, day = 0;
};

TEST(RunsGameTest, TheGamesOwnWorkerVerifiesAutopilotRunsAndRefusesALieAboutOne) {
  if (std::string(kGame).empty()) GTEST_SKIP() << "the game is not built here: no worker binary to verify with";
  // The worker ends at once, with status 0, on an empty input.
  ASSERT_TRUE(Output(std::string(kGame) + " --verify-worker </dev/null 2>/dev/null")) << kGame << " --verify-worker failed";
  TempDir dir;
  // Three autopilot runs recorded by the game: two survival runs and today's daily challenge.
  std::vector<std::string> records;
  std::vector<Replayed> replayed;
  for (int seed : {4, 5, 3}) {
    const std::string daily = seed == 3 ? " --daily" : "";
    const auto file = dir.Path() / ("run-" + std::to_string(seed) + ".rec");
    const auto data = dir.Path() / ("data-" + std::to_string(seed));
    std::filesystem::create_directories(data);
    ASSERT_TRUE(Output(std::string(kGame) + " --headless --autopilot" + daily + " --record " + file.string() + " --seed " +
                       std::to_string(seed) + " --data-dir " + data.string() + " >/dev/null 2>&1"))
        << "recording seed " << seed;
    records.push_back(ReadFile(file));
    ASSERT_FALSE(records.back().empty());
    // What the worker itself makes of it, asked directly: the values an honest post carries.
    const auto line = Output("{ printf 'RUN 7 " + std::to_string(records.back().size()) + "\\n'; cat " + file.string() +
                             "; } | " + kGame + " --verify-worker 2>/dev/null");
    ASSERT_TRUE(line);
    std::istringstream words(*line);
    std::string verdict, id;
    Replayed r;
    words >> verdict >> id >> r.score >> r.millis >> r.mode >> r.day;
    ASSERT_EQ(verdict, "VERIFIED") << *line;
    ASSERT_EQ(id, "7");
    replayed.push_back(r);
  }

  TestService service;
  // The game dates its daily run by the real clock; so does the service here.
  service.Clock().Set(SystemClock().NowMicros());
  VerifierSettings settings;
  settings.command = kGame;
  settings.idleWaitMs = 50;
#if defined(__SANITIZE_ADDRESS__)
  settings.memoryMb = 0;  // the sanitizer's shadow memory takes terabytes of address space
#endif
  service.StartVerifiers(settings);
  auto client = service.Connect();
  auto post = [&](size_t i, int64_t score) {
    nlohmann::ordered_json j{{"playerName", "Auto " + std::to_string(i)},
                             {"socialPlatformUserId", "auto-" + std::to_string(i)},
                             {"socialPlatformId", 1},
                             {"gameModeId", replayed[i].mode},
                             {"score", score},
                             {"survivalMillis", replayed[i].millis},
                             {"dailyDay", replayed[i].day},
                             {"record", common::Base64Encode(records[i])}};
    const auto r = client->Request("POST", "/runs", j.dump());
    EXPECT_TRUE(r && r->status == 202) << (r ? r->body : "no reply");
    return r ? r->Json().value("runId", int64_t{0}) : 0;
  };
  auto settled = [&](int64_t id) {
    json j;
    for (auto deadline = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < deadline;) {
      const auto r = client->Request("GET", "/runs/" + std::to_string(id));
      if (!r) break;
      j = r->Json();
      if (j["status"] != "pending") break;
      std::this_thread::sleep_for(20ms);
    }
    return j;
  };
  const int64_t honest = post(0, replayed[0].score);
  const int64_t lie = post(1, replayed[1].score + 1);
  ASSERT_EQ(replayed[2].mode, 3);
  const int64_t daily = post(2, replayed[2].score);
  EXPECT_EQ(settled(honest)["status"], "verified");
  EXPECT_EQ(settled(daily)["status"], "verified");
  const auto refused = settled(lie);
  EXPECT_EQ(refused["status"], "refused");
  EXPECT_EQ(refused.value("reason", ""), "the replay scores " + std::to_string(replayed[1].score) + ", not the posted " +
                                             std::to_string(replayed[1].score + 1));
  const auto board = client->Request("GET", "/runs/leaderboard?gameModeId=1");
  ASSERT_TRUE(board);
  const auto rows = board->Json()["leaderboardItems"];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["player"]["name"], "Auto 0");
  EXPECT_EQ(rows[0]["score"], replayed[0].score);
  const auto dailyBoard = client->Request("GET", "/runs/leaderboard?gameModeId=3&dailyDay=" + std::to_string(replayed[2].day));
  ASSERT_TRUE(dailyBoard);
  ASSERT_EQ(dailyBoard->Json()["leaderboardItems"].size(), 1u);
  EXPECT_EQ(dailyBoard->Json()["leaderboardItems"][0]["score"], replayed[2].score);
}

}  // namespace
}  // namespace tarvik::server::test
