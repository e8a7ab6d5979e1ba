#include "app/WindowRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/Autopilot.h"
#include "app/AutopilotSession.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "app/StoreStatusBanner.h"
#include "background/BackgroundManager.h"
#include "engine/Behaviour.h"
#include "engine/FrameStatistics.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AircraftManager.h"
#include "core/GameManager.h"
#include "flight/Player.h"
#include "missiles/MissileManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/ServiceSettings.h"
#include "services/AudioManager.h"
#include "HTTPRequester/Transfers.h"
#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "ui/ScreenGallery.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Window.h"

namespace tarvik::app {
namespace {

// The autopilot's thumb on the runs of a window-less render: it steers while a run is flying.
class ThumbPilot : public engine::Behaviour {
 public:
  ThumbPilot(GameScene game, uint32_t seed) : engine::Behaviour(engine::kEngineUpdate), game(game), pilot(seed) {}
  void Update() override {
    GameManager* gm = GameManager::GetInstance();
    if (!gm || !gm->IsPlaying() || !game.player || !game.player->gameObject()->activeSelf()) {
      pilot.Reset();
      return;
    }
    pilot.Steer(*game.player, *game.camera, *game.missiles.manager, game.items.manager, engine::Time::deltaTime());
  }

 private:
  GameScene game;
  Autopilot pilot;
};

// `--autopilot` in a window: its session, from the scene's building until the window run ends.
std::unique_ptr<WindowAutopilot> g_windowAutopilot;

}  // namespace

bool BuildPlayableScene(engine::Scene& scene, std::vector<std::string>& errors, const CommandLine& commandLine,
                        std::optional<uint32_t> autopilotSeed) {
  // The scene data is checked before anything shows, so a broken file stops the start at once
  // instead of after the splash.
  if (!CheckGameSceneData(errors)) return false;
  GameSceneOptions options;
  options.development = commandLine.development;
  options.music = true;
  options.storeStatusBanner = true;
  WindowAutopilot* session = nullptr;
  if (commandLine.autopilot && !autopilotSeed) {
    g_windowAutopilot = std::make_unique<WindowAutopilot>(commandLine, stdout);
    session = g_windowAutopilot.get();
  }
  RegisterStartupScenes(options, [autopilotSeed, session](GameScene& game) {
    if (session) session->Attach(game);
    else if (autopilotSeed) engine::Scene::Current().CreateGameObject("ThumbPilot")->AddComponent<ThumbPilot>(game, *autopilotSeed);
  });
  BuildSplashScene(scene);
  return true;
}

SceneBuilder PlayableSceneBuilder(const CommandLine& commandLine, std::optional<uint32_t> autopilotSeed) {
  return [commandLine, autopilotSeed](engine::Scene& scene) {
    std::vector<std::string> errors;
    if (BuildPlayableScene(scene, errors, commandLine, autopilotSeed)) return true;
    ReportSceneErrors(errors);
    return false;
  };
}

int RunWindow(const CommandLine& commandLine, const SceneBuilder& build) {
  engine::render::Window window;
  engine::render::WindowOptions windowOptions;
  windowOptions.width = commandLine.windowWidth;
  windowOptions.height = commandLine.windowHeight;
  windowOptions.software = commandLine.renderer == "software";
  windowOptions.gpu = commandLine.renderer == "gpu";
  if (!window.Open(windowOptions)) {
    // No display: the autopilot flies instead, keeping its records out of the player's.
    std::fprintf(stderr, "tarvik: no display for a window; the autopilot flies headless (see --help)\n");
    std::optional<ScratchDataDir> scratch;
    if (commandLine.dataDir.empty()) scratch.emplace();
    return RunAutopilot(commandLine, stdout);
  }
  engine::audio::AudioDevice::Open();
  engine::render::RunOptions options;
  if (commandLine.framesGiven && commandLine.frames > 0) options.frames = commandLine.frames;
  options.targetFps = window.RefreshRate();
  int code = 0;
  {
    engine::Scene scene;
    if (!build(scene)) {
      engine::audio::AudioDevice::Close();
      return 1;
    }
    engine::FrameStatistics timing;
    if (commandLine.frameStats) options.frameStatistics = &timing;
    if (WindowAutopilot* pilot = g_windowAutopilot.get()) {
      options.beforeFrame = [pilot] { pilot->BeforeFrame(); };
      options.afterFrame = [pilot] { pilot->AfterFrame(); };
    }
    // The splash has the sprites decoded while its logo shows.
    options.preloadSprites = false;
    engine::render::RunResult r = engine::render::Application::Run(scene, window, options);
    // A score or aircraft update still going out gets a moment to arrive.
    Com::Quenlow::Networking::Transfers::Drain(2.0);
    code = r.exitCode;
    if (code == 0 && g_windowAutopilot) code = g_windowAutopilot->exitCode();
    if (commandLine.frameStats) std::fputs(timing.Report().c_str(), stdout);
  }
  g_windowAutopilot.reset();
  engine::Device::ClearQuitRequest();
  engine::audio::AudioDevice::Close();
  window.Close();
  return code;
}

int RunScreenshot(const CommandLine& commandLine, const SceneBuilder& build) {
  // A picture of one screen: the platform's sign-in dialog would cover it, so the platform is
  // absent unless --services says how the login goes.
  if (!commandLine.screen.empty() && commandLine.services.find("login") == std::string::npos) {
    engine::platform::ServiceSettings::Current().login = engine::platform::ServiceSettings::Login::Unavailable;
  }
  engine::Scene scene;
  if (!build(scene)) return 1;
  engine::FrameStatistics timing;
  if (commandLine.frameStats) scene.SetFrameStatistics(&timing);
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
  for (int i = 0; i < commandLine.frames; ++i) {
    // The last frame's render is the screenshot's: decoding, drawing and writing the PNG.
    const bool last = i + 1 == commandLine.frames;
    if (last) timing.BeginFrame();
    scene.Tick(kFrame);
    if (last) timing.BeginPhase(engine::FramePhase::Render);
  }
  // At --window-size when given (a size off 9:16 gets bars, as the window does), else 540 x 960.
  const bool sized = commandLine.windowWidth > 0 && commandLine.windowHeight > 0;
  const bool saved = sized ? engine::render::SaveScreenshot(commandLine.screenshot, commandLine.windowWidth, commandLine.windowHeight)
                           : engine::render::SaveScreenshot(commandLine.screenshot);
  timing.EndFrame();
  scene.SetFrameStatistics(nullptr);
  if (!saved) {
    std::fprintf(stderr, "tarvik: could not write the screenshot %s\n", commandLine.screenshot.c_str());
    return 1;
  }
  std::printf("screenshot %s after %d frames\n", commandLine.screenshot.c_str(), commandLine.frames);
  if (commandLine.frameStats) std::fputs(timing.Report().c_str(), stdout);
  return 0;
}

}  // namespace tarvik::app
