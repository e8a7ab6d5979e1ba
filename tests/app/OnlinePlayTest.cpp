/*
 * Runs the real game program headless against an online service and checks what the player and the
 * board end up with. Each test writes a settings file into its own temporary folder and passes
 * both to the game on the command line. One test has a live service in this process and compares
 * the best score the game printed with the board's entry. The other points the game at a closed
 * port, then at an incomplete settings file, and expects the runs to finish regardless.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/TarvikProgram.h"
#include "server/tests/TestSupport.h"
#include "support/ScriptedHttpPeer.h"
#include "support/TestWorld.h"

namespace tarvik::test {
namespace {

// The service's settings file, as the service's operator writes it; the game reads the same one.
std::string WriteSettings(const std::filesystem::path& dir, uint16_t port) {
  const auto c = server::test::TestCredentials();
  const std::string path = (dir / "tarvik-server.conf").string();
  std::ofstream out(path);
  out << "api_key = " << c.apiKey << "\napi_secret = " << c.apiSecret << "\nport = " << port << "\nthreads = 2\n";
  // The file numbers the keys from 1 while the array starts at 0, so hashKeys[0] is written as
  // hash_k1 and hashKeys[4] as hash_k5.
  for (int i = 0; i < 5; ++i) out << "hash_k" << i + 1 << " = " << c.hashKeys[static_cast<size_t>(i)] << "\n";
  // The stream closes on return, so the file is complete before a game process is started to read
  // it.
  return path;
}

struct Folder {
  std::filesystem::path path = MakeTempDir("tarvik-online");
  ~Folder() {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

TEST(OnlinePlayTest, TheAutopilotsSurvivalScoresReachTheServicesWeeklyBoard) {
  server::test::TestService service;
  Folder folder;
  const std::string settings = WriteSettings(folder.path, service.Port());
  // RunTarvik puts the environment text directly before the program's path, so the assignment
  // needs its trailing space.
  const ProgramRun r = RunTarvik("--headless --autopilot --runs 3 --seed 2 --data-dir " + folder.path.string() +
                                     " --server-config " + settings,
                                 "TARVIK_PLAYER_NAME=Robo ");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find(server::test::TestCredentials().apiSecret), std::string::npos) << "secrets are never logged";
  // The best of the runs' lines ("run N: survived S s, score X, ...").
  int best = 0;
  // The searched text is 8 characters long, so at + 8 is the first digit; atoi stops at the comma
  // after it.
  for (size_t at = r.out.find(", score "); at != std::string::npos; at = r.out.find(", score ", at + 1)) {
    best = std::max(best, std::atoi(r.out.c_str() + at + 8));
  }
  // If no score line was found, best is still 0 and the test stops here.
  ASSERT_GT(best, 0) << r.out;

  const auto board = service.Connect()->Request("GET", "/leaderboard?gameModeId=1");
  ASSERT_TRUE(board);
  const auto weekly = board->Json()["weeklyLeaderboardItems"];
  // Three runs by one player give a single row, holding the best of them.
  ASSERT_EQ(weekly.size(), 1u) << board->body;
  EXPECT_EQ(weekly[0]["player"]["name"], "Robo");
  EXPECT_EQ(weekly[0]["score"], best);
}

TEST(OnlinePlayTest, WithNoServiceTheGamePlaysOfflineAndSaysSoOnce) {
  Folder folder;
  const std::string settings = WriteSettings(folder.path, ScriptedHttpPeer::ClosedPort());
  const ProgramRun offline = RunTarvik("--headless --autopilot --runs 3 --seed 2 --data-dir " +
                                       folder.path.string() + " --server-config " + settings);
  EXPECT_EQ(offline.exitCode, 0) << offline.out;
  size_t lines = 0;
  for (size_t at = offline.out.find("did not answer"); at != std::string::npos; at = offline.out.find("did not answer", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << offline.out;
  EXPECT_NE(offline.out.find("run 3: "), std::string::npos);

  // A settings file the game cannot use: one line, then the runs as ever.
  std::ofstream(settings) << "api_key = only\n";
  // The temporary stream truncated the file and closed at the end of its statement, so the game
  // reads just that one line.
  const ProgramRun unusable = RunTarvik("--headless --autopilot --runs 1 --seed 2 --data-dir " + folder.path.string() +
                                        " --server-config " + settings);
  EXPECT_EQ(unusable.exitCode, 0) << unusable.out;
  EXPECT_NE(unusable.out.find("tarvik: online play is off: " + settings + ": api_secret is missing or malformed"),
            std::string::npos)
      << unusable.out;
  EXPECT_NE(unusable.out.find("run 1: "), std::string::npos);
}

}  // namespace
}  // namespace tarvik::test
