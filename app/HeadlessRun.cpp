/*
 * Plays the game through with nobody at the controls at a fixed time step, then prints how it
 * ended. RunHeadless checks the scene data, registers the start-up scenes, builds the splash and
 * ticks one Scene; the callback it registers hands over the game scene once that is built. The
 * store is process-wide state that ScratchDataDir redirects in its constructor and closes in its
 * destructor, so such an object has to outlive the run it protects.
 */
#include "app/HeadlessRun.h"

#include <cinttypes>
#include <cstdlib>
#include <string>

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "app/GameScene.h"
#include "background/BackgroundManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/FrameStatistics.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AircraftManager.h"
#include "flight/Player.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"
#include "persistence/LocalizationManager.h"

namespace tarvik::app {

ScratchDataDir::ScratchDataDir() {
  // TMPDIR may name a folder that does not exist or cannot be written: then there is no scratch
  // folder, and the store stays in memory rather than falling back to the player's own folder.
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (!ec && !temp.empty()) {
    std::string pattern = (temp / "tarvik-headless-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `pattern` then holds the real name, such as
    // tarvik-headless-a1B2c3. If it fails, path_ stays empty, which marks "no folder" here and in
    // the destructor.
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
  // Closed before the folder goes, so the store is finished with its files there.
  engine::PlayerPrefs::Close();
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload reports a failed delete instead of throwing, and an exception leaving
  // a destructor would end the process.
  std::filesystem::remove_all(path_, ec);
}

void BuildCoreManagers(engine::Scene& scene) {
  engine::GameObject* managers = scene.CreateGameObject("Managers");
  managers->AddComponent<UpdateManager>();
  managers->AddComponent<TimeManager>();
  managers->AddComponent<GameManager>();
  managers->AddComponent<PoolManager>()->Init();
}

void PrintSampleTexts(std::FILE* out) {
  auto language = LocalizationManager::GetCurrentLanguage();
  std::fprintf(out, "language %s\n", language ? language->GetName().c_str() : "none");
  for (const char* key : {"common.best-score", "common.loading", "continue.title", "exit.description"}) {
    std::fprintf(out, "  %s: %s\n", key, LocalizationManager::GetText(key).c_str());
  }
}

namespace {

// What a player would see at the end, in a few words.
std::string DescribeState(const GameScene& game, bool built) {
  // Until the callback has run, the pointers in `game` are still null, so this test comes first.
  if (!built) return "still on the splash";
  if (game.game && game.game->IsLoading()) {
    return "still loading, waiting for the social sign-in to answer (--services login=unavailable goes on without it)";
  }
  Com::Quenlow::UI::UIScreen* screen =
      Com::Quenlow::UI::UIManager::GetInstance() ? Com::Quenlow::UI::UIManager::GetInstance()->GetCurrentScreen() : nullptr;
  std::string where = screen ? "on the screen \"" + screen->gameObject()->name() + "\"" : "with no screen shown";
  if (game.game && game.game->IsPlaying()) {
    return where + ", a run in progress (score " + std::to_string(ScoreManager::GetScore()) + ")";
  }
  return where;
}

}  // namespace

int RunHeadless(const CommandLine& commandLine, std::FILE* out) {
  std::vector<std::string> errors;
  if (!CheckGameSceneData(errors)) {
    ReportSceneErrors(errors);
    return 1;
  }
  engine::Scene scene;
  GameScene game;
  bool built = false;
  GameSceneOptions options;
  options.development = commandLine.development;
  // The callback holds references to `game` and `built`, so both must live until the last tick;
  // the loader is cleared before this function returns.
  RegisterStartupScenes(options, [&](GameScene& g) {
    game = g;
    built = true;
  });
  // The game as a player starts it, with nobody at the controls: the splash, loading, then the
  // menu (or, the first time, a run that flies straight on until a missile finds it).
  BuildSplashScene(scene);
  // The count is a running total: 1500 here and 4200 at the end print as 2700 events.
  const uint64_t eventsBefore = EventManager::DispatchCount();
  engine::FrameStatistics timing;
  if (commandLine.frameStats) scene.SetFrameStatistics(&timing);
  constexpr float kFrame = 1.0f / GameManager::TARGET_FRAME_RATE;
  // Time advances by the constant step and not by the clock, so at 60 frames a second 600 frames
  // make 10.0 s of game time, however fast they run.
  for (int i = 0; i < commandLine.frames; ++i) scene.Tick(kFrame);
  // `timing` is declared after `scene` and so destroyed before it; the scene must not keep the
  // pointer.
  scene.SetFrameStatistics(nullptr);
  std::fprintf(out, "Tarvik ran %d frames (%.1f s of game time) without a window: %s; best score %d.\n", commandLine.frames,
               static_cast<double>(commandLine.frames) * static_cast<double>(kFrame), DescribeState(game, built).c_str(),
               ScoreManager::GetHighscore());
  if (commandLine.counters) {
    std::fprintf(out, "frames %" PRIu64 "\n", scene.stats().frames);
    std::fprintf(out, "fixed steps %" PRIu64 "\n", scene.stats().fixedSteps);
    std::fprintf(out, "objects alive %zu\n", scene.ObjectCount());
    std::fprintf(out, "events dispatched %" PRIu64 "\n", EventManager::DispatchCount() - eventsBefore);
    PrintSampleTexts(out);
  }
  if (commandLine.frameStats) std::fputs(timing.Report().c_str(), out);
  engine::SceneLoader::Clear();
  return 0;
}

}  // namespace tarvik::app
