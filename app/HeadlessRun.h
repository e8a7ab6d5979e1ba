#pragma once
// The game without a window: builds the game scene, steps it on the manual clock and prints what
// happened.
#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace tarvik::app {

// A data folder of its own for a headless run, so simulated runs never touch the player's records
// (highscore, current aircraft). Removed when it goes.
class ScratchDataDir {
 public:
  ScratchDataDir();
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The core managers every game scene holds (update, time, pools, game manager), on one object.
void BuildCoreManagers(engine::Scene& scene);

// Starts the game as a player would (splash, then the game scene) with nobody at the controls, steps
// `frames` frames of 1/60 s and prints a one-line summary to `out`; with --counters also frames,
// fixed steps, objects alive, events dispatched and sample texts. Returns the process exit code.
int RunHeadless(const CommandLine& commandLine, std::FILE* out);

}  // namespace tarvik::app
