#include "app/WindowRun.h"

#include <cstdio>
#include <optional>

#include "app/AutopilotSession.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "background/BackgroundManager.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "flight/AircraftManager.h"
#include "flight/IPlayerObserver.h"
#include "flight/Player.h"
#include "missiles/MissileManager.h"
#include "services/AudioManager.h"
#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "ui/ScreenGallery.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Window.h"

namespace tarvik::app {

bool BuildPlayableScene(engine::Scene& scene, std::vector<std::string>& errors, const CommandLine& commandLine) {
  // The scene data is checked before anything shows, so a broken file stops the start at once
  // instead of after the splash.
  if (!CheckGameSceneData(errors)) return false;
  GameSceneOptions options;
  options.development = commandLine.development;
  options.music = true;
  RegisterStartupScenes(options);
  BuildSplashScene(scene);
  return true;
}

SceneBuilder PlayableSceneBuilder(const CommandLine& commandLine) {
  return [commandLine](engine::Scene& scene) {
    std::vector<std::string> errors;
    if (BuildPlayableScene(scene, errors, commandLine)) return true;
    ReportSceneErrors(errors);
    return false;
  };
}

int RunWindow(const CommandLine& commandLine, const SceneBuilder& build) {
  engine::render::Window window;
  if (!window.Open()) {
    // No display: the autopilot flies instead, keeping its records out of the player's.
    std::fprintf(stderr, "tarvik: no display for a window; the autopilot flies headless (see --help)\n");
    std::optional<ScratchDataDir> scratch;
    if (commandLine.dataDir.empty()) scratch.emplace();
    return RunAutopilot(commandLine, stdout);
  }
  engine::audio::AudioDevice::Open();
  int code = 0;
  {
    engine::Scene scene;
    if (!build(scene)) {
      engine::audio::AudioDevice::Close();
      return 1;
    }
    engine::render::RunResult r = engine::render::Application::Run(scene, window, {});
    code = r.exitCode;
  }
  engine::audio::AudioDevice::Close();
  window.Close();
  return code;
}

int RunScreenshot(const CommandLine& commandLine, const SceneBuilder& build) {
  engine::Scene scene;
  if (!build(scene)) return 1;
  constexpr float kFrame = 1.0f / 60.0f;
  if (!commandLine.screen.empty()) {
    // Past the splash and the start-up, then the asked-for screen goes on view.
    for (int i = 0; i < 60 * 20; ++i) {
      scene.Tick(kFrame);
      auto* manager = Com::Quenlow::UI::UIManager::GetInstance();
      auto* loading = manager ? Com::Quenlow::UI::UIManager::GetScreenByName("Loading") : nullptr;
      if (manager && manager->GetCurrentScreen() && loading && !loading->IsVisible()) break;
    }
    std::string error;
    if (!ScreenGallery::Show(commandLine.screen, &error)) {
      std::fprintf(stderr, "tarvik: %s\n", error.c_str());
      return 2;
    }
  }
  for (int i = 0; i < commandLine.frames; ++i) scene.Tick(kFrame);
  if (!engine::render::SaveScreenshot(commandLine.screenshot)) {
    std::fprintf(stderr, "tarvik: could not write the screenshot %s\n", commandLine.screenshot.c_str());
    return 1;
  }
  std::printf("screenshot %s after %d frames\n", commandLine.screenshot.c_str(), commandLine.frames);
  return 0;
}

}  // namespace tarvik::app
