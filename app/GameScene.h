#pragma once
// The game scene built from scene data: the core managers, the aircraft and its catalogue, the
// camera, the sky, the missile world and the items. Bad scene data gives a clear message, never a crash.
#include <string>
#include <vector>

#include "items/ItemWorld.h"
#include "missiles/MissileWorld.h"

namespace engine {
class Scene;
}

namespace tarvik {
class AircraftManager;
class BackgroundManager;
class CameraController;
class GameManager;
class Player;
class PoolManager;
class UpdateManager;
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
};

// False with every problem in `errors` when a scene file is missing or malformed; nothing is built
// then.
bool BuildGameScene(engine::Scene& scene, GameScene& out, std::vector<std::string>& errors);
// The same, printing the reasons of a failure to stderr.
bool BuildGameSceneOrReport(engine::Scene& scene, GameScene& out);
// A run begins and ends for the scheduler, the items and the sky together (until the game modes
// drive them): the aircraft shown at the origin, creation on; then everything cleared for the next.
void BeginRun(GameScene& game);
void EndRun(GameScene& game);
// Prints scene-data errors to stderr, one a line.
void ReportSceneErrors(const std::vector<std::string>& errors);

}  // namespace tarvik::app
