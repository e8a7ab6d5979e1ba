// The long-session tools as a designer or CI runs them: the soak's report and verdict, and the
// balance simulator's table, CSV and chart, each from the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/TempPrefs.h"
#include "tests/app/TarvikProgram.h"

namespace tarvik {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EnduranceProgram, ASoakReportsMemoryObjectsRunsAndWarningsAndPasses) {
  const auto run = test::RunTarvik("--headless --autopilot --soak 300 --seed 2");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  for (const char* line : {"soak: 300 s of game time", "soak: resident memory ", "soak: objects alive at the runs' start: ",
                           " warnings, ", "soak: passed"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
  // Besides the runs it went through the menus: the store, a campaign mission by the mode, world
  // and mission selections and back, a paused run's goal.
  std::smatch tour;
  ASSERT_TRUE(std::regex_search(run.out, tour,
                                std::regex(R"(toured the store (\d+) times, (\d+) campaign missions \((\d+) started\), the pause )"
                                           R"(screen (\d+) times \((\d+) with the run's goal\))")))
      << run.out;
  for (size_t i = 1; i < tour.size(); ++i) EXPECT_GE(std::stoi(tour[i].str()), 1) << tour[0].str();
  // A soak is a headless session; asked for in a window it says so instead of opening one, and
  // before anything of the player's folder is made.
  const auto home = test::MakeScratchDir("tarvik-soak-home") / "home";
  EXPECT_EQ(test::RunTarvik("--soak 60", "HOME=" + home.string() + " XDG_DATA_HOME= ").exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(home));
  std::filesystem::remove_all(home.parent_path());
}

TEST(EnduranceProgram, TheSimulatorPrintsEachLevelAndWritesItsCsvAndChart) {
  const auto dir = test::MakeScratchDir("tarvik-simulate");
  const auto csv = dir / "balance.csv";
  // The player's own folder is never touched: the simulator and its children keep scratch records.
  const auto home = dir / "home";
  const auto run = test::RunTarvik("--simulate 2 --levels 4-5 --seed 3 --out " + csv.string(),
                                   "HOME=" + home.string() + " XDG_DATA_HOME= ");
  EXPECT_FALSE(std::filesystem::exists(home)) << "the simulator wrote into the player's folder";
  EXPECT_EQ(run.exitCode, 0) << run.out;
  for (const char* line : {"simulated 6 runs", "\n    4     2  ", "\n    5     2  ", "\nscore     2  ",
                           "level reached when following the score"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
  const std::string rows = ReadFile(csv);
  EXPECT_EQ(rows.rfind("level,survived_seconds,score,level_reached,tokens,power_ups,missiles\n", 0), 0u);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 7);
  const std::string chart = ReadFile(dir / "balance.svg");
  EXPECT_NE(chart.find("<svg"), std::string::npos);
  EXPECT_NE(chart.find("<polyline"), std::string::npos);
  EXPECT_EQ(test::RunTarvik("--simulate 2 --levels 9-3").exitCode, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarvik
