#include "app/GameScene.h"

#include <cstdio>

#include "core/TimeManager.h"
#include "background/BackgroundManager.h"
#include "background/BackgroundSceneData.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/render/SpriteCatalog.h"
#include "flight/AircraftManager.h"
#include "flight/CameraController.h"
#include "flight/FlightSceneData.h"
#include "flight/Player.h"
#include "items/FloatingTextManager.h"
#include "items/ItemManager.h"
#include "items/ItemSceneData.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileSceneData.h"

namespace tarvik::app {

bool BuildGameScene(engine::Scene& scene, GameScene& out, std::vector<std::string>& errors) {
  FlightSceneData flight;
  BackgroundSceneData sky;
  std::string missileErrors;
  const bool flightOk = FlightSceneData::Load(flight, errors);
  const bool skyOk = BackgroundSceneData::Load(sky, errors);
  ItemSceneData itemData;
  const bool itemsOk = ItemSceneData::Load(itemData, errors);
  auto missiles = MissileSceneData::Load(&missileErrors);
  if (!missiles) {
    // One problem a line, like the other files.
    size_t from = 0;
    while (from < missileErrors.size()) {
      size_t end = missileErrors.find('\n', from);
      if (end == std::string::npos) end = missileErrors.size();
      if (end > from) errors.push_back(missileErrors.substr(from, end - from));
      from = end + 1;
    }
  }
  const bool spritesOk = engine::render::SpriteCatalog::CheckMain(errors);
  if (!flightOk || !skyOk || !itemsOk || !missiles || !spritesOk) return false;

  GameScene g;
  engine::GameObject* managers = scene.CreateGameObject("Managers");
  g.updates = managers->AddComponent<UpdateManager>();
  managers->AddComponent<TimeManager>();
  g.game = managers->AddComponent<GameManager>();
  g.pools = managers->AddComponent<PoolManager>();
  g.aircraftManager = managers->AddComponent<AircraftManager>(flight.MakeCatalogue());
  g.missiles = MissileWorld::Build(*missiles, g.pools);
  g.items = ItemWorld::Build(itemData, g.pools);
  g.pools->Init();

  // The aircraft is created once, hidden, and shown by each run.
  g.player = flight.MakePlayerTemplate().Instantiate();
  g.player->Hide();

  engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(flight.camera.orthographicSize);
  g.camera = cameraObject->AddComponent<CameraController>();
  g.camera->positionOffset = flight.camera.positionOffset;
  g.camera->viewportBounds = {flight.camera.boundsX, flight.camera.boundsY, flight.camera.boundsWidth, flight.camera.boundsHeight};
  g.camera->SetTarget(g.player->transform());
  g.items.texts->gameCamera = camera;

  engine::GameObject* sky0 = scene.CreateGameObject("Background");
  g.background = scene.CreateGameObject("BackgroundManager")->AddComponent<BackgroundManager>();
  g.background->cloudGroupTemplates = sky.MakeTemplates();
  g.background->backgroundContainer = sky0->transform();

  g.missiles.manager->SetMissileTarget(g.player->transform());
  g.items.manager->SetTarget(g.player->transform());
  out = g;
  return true;
}

void BeginRun(GameScene& game) {
  const Aircraft* aircraft = game.aircraftManager ? game.aircraftManager->GetCurrentAircraft() : nullptr;
  if (!aircraft) return;
  game.player->Init(*aircraft, {});
  game.background->Init(game.player->transform());
  game.items.manager->SetTarget(game.player->transform());
  game.missiles.manager->Init();
  game.items.manager->Init();
}

void EndRun(GameScene& game) {
  game.missiles.manager->Restart();
  game.items.manager->Clear();
  game.items.manager->Restart();
  game.background->Clear();
  game.player->Restart();
  if (TimeManager* t = TimeManager::GetInstance()) t->SetDefaultScale();
}

void ReportSceneErrors(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::fprintf(stderr, "tarvik: %s\n", e.c_str());
}

bool BuildGameSceneOrReport(engine::Scene& scene, GameScene& out) {
  std::vector<std::string> errors;
  if (BuildGameScene(scene, out, errors)) return true;
  ReportSceneErrors(errors);
  return false;
}

}  // namespace tarvik::app
