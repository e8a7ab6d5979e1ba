#include "app/WindowRun.h"

#include <cstdio>
#include <optional>

#include "app/Autopilot.h"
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
#include "ui/ScreenGallery.h"
#include "ui/TarvikScreens.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Window.h"

namespace tarvik::app {
namespace {

using engine::Input;
using engine::KeyCode;

// Until the in-game screen's turn controls exist: the player's devices steer the aircraft, and a
// lost aircraft comes back for another run.
class WindowPlay : public engine::Behaviour, public IPlayerObserver {
 public:
  static constexpr float RESTART_DELAY = 1.5f;

  WindowPlay() : engine::Behaviour(engine::kEngineUpdate) {}
  GameScene game;

  void Start() override {
    game.player->RegisterObserver(this);
    Begin();
  }
  void OnDestroy() override {
    if (game.player) game.player->RemoveObserver(this);
  }
  void OnPlayerDefeated() override { restartIn_ = RESTART_DELAY; }

  void Update() override {
    if (restartIn_ > 0.0f) {
      restartIn_ -= engine::Time::unscaledDeltaTime();
      if (restartIn_ <= 0.0f) {
        game.missiles.manager->Restart();
        game.background->Clear();
        game.player->Restart();
        Begin();
      }
      return;
    }
    bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::GamepadDpadLeft) ||
                Input::GetKey(KeyCode::GamepadLeftShoulder) || Input::gamepadStick().x < -0.5f;
    bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::GamepadDpadRight) ||
                 Input::GetKey(KeyCode::GamepadRightShoulder) || Input::gamepadStick().x > 0.5f;
    for (const engine::Touch& t : Input::touches()) {
      if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
      (t.position.x < 540.0f ? left : right) = true;
    }
    game.player->SetMoveToLeft(left && !right);
    game.player->SetMoveToRight(right && !left);
  }

 private:
  void Begin() {
    const Aircraft* aircraft = game.aircraftManager->GetCurrentAircraft();
    if (!aircraft) return;
    game.player->Init(*aircraft, {});
    game.background->Init(game.player->transform());
    game.missiles.manager->Init();
  }

  float restartIn_ = 0.0f;
};

}  // namespace

bool BuildPlayableScene(engine::Scene& scene, std::vector<std::string>& errors) {
  GameScene game;
  if (!BuildGameScene(scene, game, errors)) return false;
  // The game's sounds (the scene data of the audio manager: its clips) until the game scene holds them.
  if (!AudioManager::GetInstance()) scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
  scene.CreateGameObject("WindowPlay")->AddComponent<WindowPlay>()->game = game;
  TarvikScreens::Build(scene);
  Com::Quenlow::UI::UIManager::Show("Menu");
  return true;
}

SceneBuilder PlayableSceneBuilder() {
  return [](engine::Scene& scene) {
    std::vector<std::string> errors;
    if (BuildPlayableScene(scene, errors)) return true;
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
    // Let the start-up answer first, then put the asked-for screen on view.
    for (int i = 0; i < 5; ++i) scene.Tick(kFrame);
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
