#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "app/AutopilotSession.h"
#include "app/Simulator.h"
#include "app/Soak.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"
#include "app/VerifyWorker.h"
#include "core/RunRecorder.h"
#include "core/RunSeed.h"
#include "engine/Headless.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/platform/Locale.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/render/Window.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/WebAPIManager.h"
#include "ui/UserSettings.h"

int main(int argc, char** argv) {
  using namespace tarvik::app;
  const ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "tarvik: %s\n", parsed.error.c_str());
    return 2;
  }
  const CommandLine& cl = parsed.commandLine;
  if (cl.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  // The service's verifier: before anything opens a data folder or a service.
  if (cl.verifyWorker) {
    if (argc != 2) {
      std::fprintf(stderr, "tarvik: --verify-worker takes no other flags\n");
      return 2;
    }
    return RunVerifyWorker(stdin, stdout);
  }

  if (!cl.replayFile.empty() && (!cl.headless || !cl.screenshot.empty() || cl.simulateRuns > 0 || cl.soakSeconds > 0)) {
    std::fprintf(stderr, "tarvik: --replay plays headless: give --headless with it, and no other run form\n");
    return 2;
  }
  if (!cl.screen.empty() && cl.screenshot.empty()) {
    std::fprintf(stderr, "tarvik: --screen names the screen of a --screenshot FILE.png\n");
    return 2;
  }
  if (!cl.language.empty() && !engine::Locale::SetOverrideLanguage(cl.language)) {
    std::fprintf(stderr, "tarvik: unknown language '%s' (--help lists the 13 languages)\n", cl.language.c_str());
    return 2;
  }
  if (!cl.dataDir.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(cl.dataDir, ec) && !std::filesystem::is_directory(cl.dataDir, ec)) {
      std::fprintf(stderr, "tarvik: --data-dir names a file, not a folder: %s\n", cl.dataDir.c_str());
      return 2;
    }
  }

  // Refused before anything opens the player's folder.
  if (cl.soakSeconds > 0 && (!cl.headless || !cl.screenshot.empty())) {
    std::fprintf(stderr, "tarvik: --soak plays headless: give --headless --autopilot with it\n");
    return 2;
  }

  // Headless runs repeat by default; a window game draws a fresh sky each launch.
  const uint32_t seed = cl.seed.value_or(cl.headless ? 1u : std::random_device{}());
  engine::Random::InitState(seed);
  tarvik::RunSeed::SetBaseSeed(seed);
  // Headless and screenshot runs are simulations: unless told where, they keep their records in a
  // scratch folder (or in memory), never in the player's.
  // A window asked for where there is no display is one too: that is known before the store opens,
  // so nothing of the player's folder is created for it.
  const bool noDisplay = !cl.headless && cl.screenshot.empty() && cl.simulateRuns == 0 && !engine::render::Window::HasDisplay();
  if (noDisplay) std::fprintf(stderr, "tarvik: no display for a window; the autopilot flies headless (see --help)\n");
  // Nothing of this process is ever drawn: what only shows may be left out.
  engine::Headless::Set(cl.screenshot.empty() && (cl.headless || noDisplay));
  std::optional<ScratchDataDir> scratch;
  if (!cl.dataDir.empty()) {
    engine::PlayerPrefs::SetDataDir(cl.dataDir);
  } else if (cl.headless || !cl.screenshot.empty() || noDisplay || cl.simulateRuns > 0) {
    // The balance simulator too: it plays nothing itself, and its children are headless.
    scratch.emplace();
  }
  // The player's own choices from the settings popup: the language (unless the command line names
  // one) and the calmer camera.
  tarvik::UserSettings::ApplyStored(!cl.language.empty());

  // The device services' stand-ins: the data folder's settings file, then the flag.
  {
    std::vector<std::string> problems;
    engine::platform::ServiceSettings::LoadFile(problems);
    for (const std::string& p : problems) std::fprintf(stderr, "tarvik: %s\n", p.c_str());
    std::string error;
    // Headless runs step the game far faster than the clock on the wall: the services' waits
    // (ad loads, store, login and review answers) would end at a different moment of the game
    // on every run. Without them the same seed replays the same session; the flag still rules.
    if (cl.headless) engine::platform::ServiceSettings::ApplyFlag("ad-load-seconds=0,answer-seconds=0", error);
    if (!cl.services.empty() && !engine::platform::ServiceSettings::ApplyFlag(cl.services, error)) {
      std::fprintf(stderr, "tarvik: --services: %s\n", error.c_str());
      return 2;
    }
  }

  // Every run played goes to --record's files: run 1 to FILE, run N to FILE.N.
  if (!cl.recordFile.empty() && cl.replayFile.empty()) tarvik::app::WriteRunRecords(cl.recordFile);

  // The leaderboard service: settings read now, never logged; without usable ones the game plays
  // offline and says so once. A replay sends nothing.
  if (cl.replayFile.empty()) {
    const auto found = tarvik::WebAPISettings::Find(cl.server, cl.serverConfig, engine::PlayerPrefs::DataDir(),
                                                    std::filesystem::path(TARVIK_ASSETS_DIR).parent_path());
    const std::string problem = found.settings ? tarvik::WebAPIManager::Configure(*found.settings) : found.problem;
    if (problem.empty()) {
      std::fprintf(stderr, "tarvik: leaderboard service %s (settings from %s)\n",
                   tarvik::WebAPIManager::GetBaseUri().c_str(), found.from.c_str());
    } else {
      std::fprintf(stderr, "tarvik: online play is off: %s\n", problem.c_str());
    }
  }

  // Window and screenshot runs (app/WindowRun) start on the splash; screenshots are flown by the
  // autopilot's thumb.
  // The simulator's own runs are headless children; the simulator itself draws nothing.
  if (cl.simulateRuns > 0 && cl.screenshot.empty()) return RunSimulator(cl, stdout);
  if (!cl.screenshot.empty()) return RunScreenshot(cl, PlayableSceneBuilder(cl, cl.seed.value_or(1u) ^ 0x9E3779B9u));
  if (!cl.headless && !noDisplay) return RunWindow(cl, PlayableSceneBuilder(cl));
  if (cl.soakSeconds > 0) return RunSoak(cl, stdout);
  if (!cl.replayFile.empty()) return RunReplay(cl, stdout);
  if (cl.autopilot || noDisplay) return RunAutopilot(cl, stdout);
  return RunHeadless(cl, stdout);
}
