#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <utility>

#include "app/CommandLine.h"
#include "app/TarvikProgram.h"
#include "support/TestWorld.h"
#include "ui/TarvikScreens.h"

namespace tarvik::app {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
  // Covers both ways to pass a value: as the next argument (--frames 30) and joined by an equals
  // sign (--level=23).
  ParseResult r = ParseCommandLine({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x", "--language",
                                    "Thai", "--screenshot", "a.png", "--autopilot", "--runs", "5", "--level=23",
                                    "--services", "video=none,login=refuse", "--frame-stats", "--window-size", "1080x1920"});
  ASSERT_TRUE(r.ok()) << r.error;
  const CommandLine& c = r.commandLine;
  EXPECT_TRUE(c.headless);
  EXPECT_TRUE(c.autopilot);
  EXPECT_FALSE(c.help);
  EXPECT_EQ(c.frames, 30);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_EQ(c.dataDir, "/tmp/x");
  EXPECT_EQ(c.language, "Thai");
  EXPECT_EQ(c.screenshot, "a.png");
  EXPECT_EQ(c.runs, 5);
  EXPECT_EQ(c.level, 23);
  EXPECT_EQ(c.services, "video=none,login=refuse");
  EXPECT_TRUE(c.frameStats);
  EXPECT_EQ(c.windowWidth, 1080);
  EXPECT_EQ(c.windowHeight, 1920);

  // Seed and level stay empty when not given, so a caller can tell "not given" from any number.
  CommandLine defaults = ParseCommandLine(std::vector<std::string>{}).commandLine;
  EXPECT_EQ(defaults.frames, 600);
  EXPECT_EQ(defaults.runs, 1);
  EXPECT_FALSE(defaults.seed.has_value());
  EXPECT_FALSE(defaults.level.has_value());
  EXPECT_FALSE(defaults.frameStats);
}

TEST(CommandLineTest, RejectsWhatItDoesNotUnderstand) {
  // Each message is a fragment searched for in the error, so a row may stop early: "must be from
  // 0" leaves the upper bound open. The rows sit at edges: "12x" starts with a valid number but
  // has a tail, 99999999999 does not fit in 32 bits, and "png" is a name without the dot of an
  // extension.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fly"}, "unknown flag '--fly'"},
      {{"headless"}, "unknown flag 'headless'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames wants a whole number, got 'ten'"},
      {{"--frames", "12x"}, "--frames wants a whole number"},
      {{"--frames", "-1"}, "--frames must be from 0"},
      {{"--seed", "99999999999"}, "--seed must be from 0 to 4294967295"},
      {{"--runs", "0"}, "--runs must be from 1"},
      {{"--level", ""}, "--level wants a whole number"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--screenshot", "shot.jpg"}, "--screenshot writes PNG images: name the file .png"},
      {{"--screenshot", "png"}, "name the file .png"},
      {{"--continue", "maybe"}, "--continue wants take or decline"},
      {{"--services", "video=sometimes"}, "--services: service setting video: 'sometimes' is not one of ready, none"},
      {{"--services", "login"}, "needs the form key=value"},
      {{"--window-size", "1080"}, "--window-size wants WIDTHxHEIGHT, got '1080'"},
      {{"--window-size", "50x900"}, "--window-size width must be from 120"},
      {{"--window-size", "1080xtall"}, "--window-size height wants a whole number"},
  };
  for (const auto& [args, message] : cases) {
    ParseResult r = ParseCommandLine(args);
    // args[0] labels a failure, so every row needs at least one argument.
    EXPECT_FALSE(r.ok()) << args[0];
    EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
  }
}

using test::ProgramRun;
using test::RunTarvik;

TEST(AppTest, UnknownFlagExitsWithTwoAndSaysWhy) {
  ProgramRun r = RunTarvik("--headless --warp 9");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("unknown flag '--warp'"), std::string::npos) << r.out;
}

TEST(AppTest, HelpListsTheFlags) {
  ProgramRun r = RunTarvik("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag : {"--headless", "--frames N", "--seed N", "--autopilot", "--runs K", "--level L", "--continue"}) {
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
  }
  for (const std::string& language : LanguageNames()) EXPECT_NE(r.out.find(" " + language), std::string::npos) << language;
  int count = 0;
  const char* const* screens = TarvikScreens::Names(&count);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) EXPECT_NE(r.out.find(std::string(" ") + screens[i]), std::string::npos) << screens[i];
  EXPECT_NE(r.out.find("--runs K"), std::string::npos);
  EXPECT_NE(r.out.find("(default 1"), std::string::npos) << "--help names the default of --runs";
  EXPECT_EQ(LanguageNames().size(), 13u);
}

// A fresh data folder per run of the program, removed afterwards.
struct DataDir {
  std::filesystem::path path = test::MakeTempDir("tarvik-app");
  ~DataDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::filesystem::remove_all(path, ec);
  }
  // Starts with a space so it can be appended straight to other arguments.
  std::string Flag() const { return " --data-dir " + path.string(); }
};

TEST(AppTest, HeadlessRunReportsWhatItDid) {
  DataDir data;
  // A first launch goes straight into a run: after the splash and the loading it is in progress.
  // Ten seconds: the splash, the loading and the countdown before play. (Nobody answers a sign-in
  // dialog here: the platform is unavailable.)
  ProgramRun r = RunTarvik("--headless --frames 600 --services login=unavailable" + data.Flag());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Tarvik ran 600 frames (10.0 s of game time) without a window: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("a run in progress"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("fixed steps"), std::string::npos) << "counters only with --counters: " << r.out;

  ProgramRun counted = RunTarvik("--headless --frames 600 --counters --services login=unavailable" + data.Flag());
  EXPECT_NE(counted.out.find("frames 600\n"), std::string::npos) << counted.out;
  // 0.02 s steps in 10 s, less the part of a step dropped when the run started (each run's steps
  // fall on the same frames of the run).
  EXPECT_NE(counted.out.find("fixed steps 499\n"), std::string::npos) << counted.out;
  EXPECT_EQ(counted.out.find("events dispatched 0\n"), std::string::npos) << "nothing happened: " << counted.out;
}

TEST(AppTest, DataDirNamingAFileExitsWithTwo) {
  DataDir data;
  const std::filesystem::path file = data.path / "prefs-as-file";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Flag() would name the folder, so the file is passed by hand.
  ProgramRun r = RunTarvik("--headless --frames 1 --data-dir " + file.string());
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("--data-dir names a file, not a folder"), std::string::npos) << r.out;
}

TEST(AppTest, FrameStatsAreReportedByEveryHeadlessForm) {
  DataDir data;
  const std::string shot = (data.path / "shot.png").string();
  // The autopilot row sets no --frames, so only the start of its line is checked.
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"--headless --frames 30", "frame stats: 30 frames"},
      {"--headless --autopilot --runs 1 --level 3 --seed 2", "frame stats: "},
      {"--screenshot " + shot + " --frames 5", "frame stats: 5 frames"},
  };
  for (const auto& [args, first] : forms) {
    ProgramRun r = RunTarvik(args + " --frame-stats" + data.Flag());
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(first), std::string::npos) << args << "\n" << r.out;
    // Times and memory differ between machines, so only the labels are compared.
    for (const char* line : {"frame time (start to start) p50 ", "frame work (without pacing) p50 ", "longest frame ", "peak RSS "}) {
      EXPECT_NE(r.out.find(line), std::string::npos) << args << ": " << line << "\n" << r.out;
    }
  }
  // The screenshot's last frame holds its drawing: the longest, mostly render.
  ProgramRun r = RunTarvik("--screenshot " + shot + " --frames 5 --frame-stats" + data.Flag());
  EXPECT_NE(r.out.find("mostly render"), std::string::npos) << r.out;
}

TEST(AppTest, AutopilotRunsRepeatForTheSameSeed) {
  DataDir data;
  ProgramRun first = RunTarvik("--headless --autopilot --seed 3 --runs 3 --level 12" + data.Flag());
  // A returning player starts from the menu, a first launch straight in the run: each replays its
  // own way (the run starts at another point of the fixed-step rhythm). The returning player's
  // goals go on from the store, so both replays start from a copy of the same one.
  DataDir copy;
  std::filesystem::copy(data.path, copy.path, std::filesystem::copy_options::recursive |
                                                   std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(copy.path / "prefs.db.lock");
  ProgramRun again = RunTarvik("--headless --autopilot --seed 3 --runs 3 --level 12" + data.Flag());
  ProgramRun againAndAgain = RunTarvik("--headless --autopilot --seed 3 --runs 3 --level 12" + copy.Flag());
  ProgramRun other = RunTarvik("--headless --autopilot --seed 4 --runs 3 --level 12" + data.Flag());
  // Without a data folder the runs keep their records in a scratch one; the player's store (and
  // what it already holds) changes nothing.
  ProgramRun scratch = RunTarvik("--headless --autopilot --seed 3 --runs 3 --level 12");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_EQ(again.out, againAndAgain.out);
  EXPECT_EQ(first.out, scratch.out);
  EXPECT_NE(first.out, other.out);
  for (int run = 1; run <= 3; ++run) {
    const std::string prefix = "run " + std::to_string(run) + ": survived ";
    EXPECT_NE(first.out.find(prefix), std::string::npos) << first.out;
  }
  EXPECT_NE(first.out.find(", level 12, tokens "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(", power-ups "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(", missiles exploded "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(", collided "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(", waves "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(", goals "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(", goal coins "), std::string::npos) << first.out;
}

TEST(AppTest, TheAutopilotPlaysTheTutorialOfAFreshFolderOnceAndSaysSo) {
  DataDir data;
  ProgramRun first = RunTarvik("--headless --autopilot --seed 5 --runs 1" + data.Flag());
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_NE(first.out.find(", tutorial complete (turn left, turn right, token, missile)\n"), std::string::npos)
      << first.out;
  // Kept with the player's data: the next launch's run has no tutorial.
  ProgramRun next = RunTarvik("--headless --autopilot --seed 5 --runs 1" + data.Flag());
  ASSERT_EQ(next.exitCode, 0) << next.out;
  EXPECT_NE(next.out.find("run 1: survived "), std::string::npos) << next.out;
  EXPECT_EQ(next.out.find("tutorial"), std::string::npos) << next.out;
}

TEST(AppTest, AutopilotTakesOrDeclinesTheContinueAsTold) {
  // Two folders, so both runs are first launches and neither sees the other's records.
  DataDir take;
  DataDir decline;
  const std::string args = "--headless --autopilot --seed 2 --runs 1 --services video=ready";
  ProgramRun taken = RunTarvik(args + " --continue take" + take.Flag());
  ProgramRun declined = RunTarvik(args + " --continue decline" + decline.Flag());
  ASSERT_EQ(taken.exitCode, 0) << taken.out;
  ASSERT_EQ(declined.exitCode, 0) << declined.out;
  // Skips the 9 characters of "survived " and lets stod read the number up to the first character
  // that does not belong to it. If both outputs lack the text, -1 > -1 is false and the test still
  // fails.
  auto survived = [](const std::string& out) {
    const size_t at = out.find("survived ");
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 9));
  };
  // The same run up to the first defeat; the continue (a watched video through the ad's own
  // overlay) makes it longer.
  EXPECT_GT(survived(taken.out), survived(declined.out)) << taken.out << declined.out;
}

// Scratch runs (headless, screenshots, a window asked for without a display) touch neither the
// player's folder nor the folder they were started from, with or without a usable TMPDIR: the
// store and every service file (analytics, schedules, profile) then stay in memory.
TEST(AppTest, ScratchRunsTouchNeitherThePlayersFolderNorTheWorkingFolder) {
  DataDir player;
  DataDir work;
  { std::ofstream(work.path / "a-file") << "x"; }
  const std::filesystem::path shot = work.path / "shot.png";
  // No display at all: the window form falls back to the autopilot.
  const std::string noDisplay = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ";
  for (const std::string& tmpdir : {std::string("/nonexistent"), (work.path / "a-file").string(), std::string()}) {
    SCOPED_TRACE(tmpdir);
    const std::string env = "cd " + work.path.string() + " && " + noDisplay + "XDG_DATA_HOME=" + player.path.string() +
                            (tmpdir.empty() ? std::string(" ") : " TMPDIR=" + tmpdir + " ");
    for (const std::string& args : {std::string("--headless --autopilot --runs 1 --level 3"),
                                    // Past the splash: the game scene is what opens the store.
                                    "--screenshot " + shot.string() + " --frames 200", std::string("--runs 1 --level 3")}) {
      SCOPED_TRACE(args);
      ProgramRun r = RunTarvik(args, env);
      EXPECT_EQ(r.exitCode, 0) << r.out;
      if (!tmpdir.empty()) {
        EXPECT_NE(r.out.find("no scratch folder for this run"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("values are kept in memory only"), std::string::npos) << r.out;
      }
    }
  }
  // Not a file of the player's was touched, and the working folder holds only what it held and
  // the screenshot asked for.
  EXPECT_TRUE(std::filesystem::is_empty(player.path));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(work.path)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a-file", "shot.png"}));
}

TEST(AppTest, AScreenshotIsFlownAndTheSceneGoesCleanly) {
  DataDir data;
  const std::string png = (data.path / "shot.png").string();
  ProgramRun first = RunTarvik("--screenshot " + png + " --frames 240 --seed 2" + data.Flag());
  // Has to stop the test on failure: file_size below throws when the image was not written.
  ASSERT_EQ(first.exitCode, 0) << first.out;  // under the sanitizers this also checks the teardown
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  const std::string again = (data.path / "again.png").string();
  ASSERT_EQ(RunTarvik("--screenshot " + again + " --frames 240 --seed 2" + data.Flag()).exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(png), std::filesystem::file_size(again)) << "the same seed flies the same way";
}

// A PNG's width and height, from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  auto word = [&](size_t at) { return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]; };
  return in ? std::pair{word(16), word(20)} : std::pair{0u, 0u};
}

TEST(AppTest, AScreenshotIsMadeAtTheWindowSize) {
  DataDir data;
  const std::pair<std::string, std::pair<uint32_t, uint32_t>> cases[] = {
      {"", {540, 960}},
      {" --window-size 360x640", {360, 640}},
      {" --window-size 800x600", {800, 600}},  // off 9:16: the canvas with bars
  };
  for (const auto& [flag, size] : cases) {
    const std::string png = (data.path / "shot.png").string();
    ProgramRun r = RunTarvik("--screenshot " + png + " --frames 5 --screen Menu" + flag + data.Flag());
    ASSERT_EQ(r.exitCode, 0) << flag << "\n" << r.out;
    EXPECT_EQ(PngSize(png), size) << flag;
  }
}

TEST(AppTest, AutopilotRejectsALevelBeyondTheTable) {
  DataDir data;
  // One past the highest level, 25.
  ProgramRun r = RunTarvik("--headless --autopilot --level 26" + data.Flag());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("--level must be from 1 to 25"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tarvik::app
