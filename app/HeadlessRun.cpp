#include "app/HeadlessRun.h"

#include <cinttypes>
#include <cstdlib>
#include <string>

#include "app/GameScene.h"
#include "background/BackgroundManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/FrameStatistics.h"
#include "engine/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AircraftManager.h"
#include "flight/Player.h"
#include "missiles/MissileManager.h"
#include "persistence/LocalizationManager.h"

namespace tarvik::app {

ScratchDataDir::ScratchDataDir() {
  // TMPDIR may name a folder that does not exist or cannot be written: then there is no scratch
  // folder, and the store stays in memory rather than falling back to the player's own folder.
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (!ec && !temp.empty()) {
    std::string pattern = (temp / "tarvik-headless-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  if (path_.empty()) {
    engine::PlayerPrefs::UseMemoryOnly("no scratch folder for this run (TMPDIR " +
                                       std::string(ec ? "is not usable" : "cannot be written") + ")");
  } else {
    engine::PlayerPrefs::SetDataDir(path_);
  }
}

ScratchDataDir::~ScratchDataDir() {
  engine::PlayerPrefs::Close();
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void BuildCoreManagers(engine::Scene& scene) {
  engine::GameObject* managers = scene.CreateGameObject("Managers");
  managers->AddComponent<UpdateManager>();
  managers->AddComponent<TimeManager>();
  managers->AddComponent<GameManager>();
  managers->AddComponent<PoolManager>()->Init();
}

void PrintSampleTexts(engine::Scene& scene, std::FILE* out) {
  if (!LocalizationManager::GetInstance()) scene.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
  auto language = LocalizationManager::GetCurrentLanguage();
  std::fprintf(out, "language %s\n", language ? language->GetName().c_str() : "none");
  for (const char* key : {"common.best-score", "common.loading", "continue.title", "exit.description"}) {
    std::fprintf(out, "  %s: %s\n", key, LocalizationManager::GetText(key).c_str());
  }
}

int RunHeadless(const CommandLine& commandLine, std::FILE* out) {
  engine::Scene scene;
  GameScene game;
  if (!BuildGameSceneOrReport(scene, game)) return 1;
  // A run with nobody at the controls: the aircraft flies straight on until a missile finds it.
  BeginRun(game);
  const uint64_t eventsBefore = EventManager::DispatchCount();
  engine::FrameStatistics timing;
  if (commandLine.frameStats) scene.SetFrameStatistics(&timing);
  constexpr float kFrame = 1.0f / GameManager::TARGET_FRAME_RATE;
  for (int i = 0; i < commandLine.frames; ++i) scene.Tick(kFrame);
  scene.SetFrameStatistics(nullptr);
  std::fprintf(out, "frames %" PRIu64 "\n", scene.stats().frames);
  std::fprintf(out, "fixed steps %" PRIu64 "\n", scene.stats().fixedSteps);
  std::fprintf(out, "objects alive %zu\n", scene.ObjectCount());
  std::fprintf(out, "events dispatched %" PRIu64 "\n", EventManager::DispatchCount() - eventsBefore);
  PrintSampleTexts(scene, out);
  if (commandLine.frameStats) std::fputs(timing.Report().c_str(), out);
  return 0;
}

}  // namespace tarvik::app
