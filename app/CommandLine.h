#pragma once
// The game's command-line flags. Parsing never exits: it reports a clear message and the caller
// leaves with exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::app {

struct CommandLine {
  bool headless = false;
  int frames = 600;
  bool framesGiven = false;  // a window closes itself after --frames only when it was given
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string language;
  std::string screenshot;
  std::string screen;
  bool autopilot = false;
  int runs = 1;
  // --soak: seconds of game time the autopilot plays, runs without end, then the endurance report.
  double soakSeconds = 0;
  // --simulate N [--levels A-B] [--out FILE]: the balance simulator's runs per level.
  int simulateRuns = 0;
  int simulateFirstLevel = 1, simulateLastLevel = 25;
  std::string simulateOut;
  std::optional<int> level;
  // --mission W-M: the autopilot flies mission M of world W (positions from 1 in the campaign's
  // order) instead of survival runs.
  std::optional<std::pair<int, int>> mission;
  // The autopilot takes the one continue a run offers (true) or declines it.
  bool takeContinue = true;
  // The development object in the game scene (arrow keys raise missile alerts).
  bool development = false;
  // Plain headless runs print the engine's counters after their summary.
  bool counters = false;
  std::string services;  // "key=value,..." for the device services' stand-ins
  // The leaderboard service: its URL, and the settings file it shares with the game.
  std::string server;
  std::string serverConfig;
  bool frameStats = false;
  int windowWidth = 0, windowHeight = 0;  // 0: fitted to the display
  std::string renderer;  // "software", "gpu" or empty (the GPU one unless its GL is a software one)
  // --record FILE: every finished run's record (its seed, start and inputs) goes to FILE (run 1)
  // or FILE.N (run N); --replay FILE: plays a record again headless and checks its score.
  std::string recordFile;
  std::string replayFile;
  // --daily: the autopilot flies the daily challenge.
  bool daily = false;
  // --verify-worker: the service's verifier process (app/VerifyWorker).
  bool verifyWorker = false;
  bool help = false;
};

struct ParseResult {
  CommandLine commandLine;
  std::string error;  // empty when the flags were understood
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
ParseResult ParseCommandLine(int argc, char** argv);
std::string Usage();
// The 13 shipped languages, as --language takes them.
const std::vector<std::string>& LanguageNames();

}  // namespace tarvik::app
