#pragma once
// The game scene built from scene data: the core managers, the game manager with the aircraft
// template and the two game modes, the aircraft catalogue, the camera, the sky, the missile world
// the items and the screens' canvas with its screen manager. And the start-up scene before it (the splash).
// Bad scene data gives a clear message, never a crash.
#include <functional>
#include <string>
#include <vector>

#include "items/ItemWorld.h"
#include "missiles/MissileWorld.h"
#include "tutorial/TutorialWorld.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Canvas;
}
namespace Com::Quenlow::UI {
class UIManager;
}

namespace tarvik {
class AircraftManager;
class BackgroundManager;
class CameraController;
class CampaignGameMode;
class DailyGameMode;
class GameManager;
class Player;
class PoolManager;
class SurvivalGameMode;
class UpdateManager;
class WorldManager;
}  // namespace tarvik

namespace tarvik::app {

struct GameScene {
  UpdateManager* updates = nullptr;
  GameManager* game = nullptr;
  PoolManager* pools = nullptr;
  AircraftManager* aircraftManager = nullptr;
  Player* player = nullptr;
  CameraController* camera = nullptr;
  BackgroundManager* background = nullptr;
  MissileWorld missiles;
  ItemWorld items;
  TutorialWorld tutorial;
  SurvivalGameMode* survival = nullptr;
  CampaignGameMode* campaign = nullptr;
  DailyGameMode* daily = nullptr;
  WorldManager* worlds = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  Com::Quenlow::UI::UIManager* screens = nullptr;
};

struct GameSceneOptions {
  // Builds the game's screens under the canvas (before the screen manager registers them). Unset:
  // the game's own screens.
  std::function<void(engine::Scene&, engine::ui::Canvas&)> screens;
  // The development object: arrow keys raise missile alerts at four points around the aircraft.
  bool development = false;
  // The background music loop (off for tests and simulations).
  bool music = false;
  // The strip that tells the player their progress is not being saved (window runs).
  bool storeStatusBanner = false;
};

// The names the start-up scenes are registered under.
inline constexpr const char* SPLASH_SCENE = "Splash";
inline constexpr const char* GAME_SCENE = "Game";

// False with every problem in `errors` when a scene file is missing or malformed; nothing is built
// then.
bool BuildGameScene(engine::Scene& scene, GameScene& out, std::vector<std::string>& errors,
                    const GameSceneOptions& options = {});
// Reads and checks the scene data only: false with every problem in `errors`.
bool CheckGameSceneData(std::vector<std::string>& errors);
// The same, printing the reasons of a failure to stderr.
bool BuildGameSceneOrReport(engine::Scene& scene, GameScene& out, const GameSceneOptions& options = {});
// Prints scene-data errors to stderr, one a line.
void ReportSceneErrors(const std::vector<std::string>& errors);

// The splash scene: the logo fading in on the sky colour, then the game scene.
void BuildSplashScene(engine::Scene& scene, float sceneDelay = 1.0f);
// Registers the splash and the game scene with the scene loader; `onGameScene` is told of every
// game scene built (the app's drivers attach to it). A game scene that cannot be built is
// reported and asks the app to quit.
void RegisterStartupScenes(const GameSceneOptions& options, std::function<void(GameScene&)> onGameScene = {});

}  // namespace tarvik::app
