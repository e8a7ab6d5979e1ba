/*
 * Reads and checks the scene-data tables first, and only when they are all sound assembles the
 * live game scene: managers and pools, then the sky and the camera, then the modes and the game
 * manager, then the screens and the tutorial. Later stages take pointers made by earlier ones, so
 * the order matters. The pointers are gathered in one GameScene that the caller receives at the
 * end. At start-up the same build sits behind a scene-loader entry that the splash names as its
 * next scene, while the audio object is made ahead of both and carried over.
 */
#include "app/GameScene.h"

#include "app/StoreStatusBanner.h"

#include <cstdio>
#include <optional>

#include "UIManagement/UIManager.h"
#include "ui/InGame.h"
#include "ui/ScreenNames.h"
#include "ui/TarvikScreens.h"
#include "background/BackgroundManager.h"
#include "background/BackgroundSceneData.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/SplashScreen.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flight/AircraftManager.h"
#include "flight/CameraController.h"
#include "flight/FlightSceneData.h"
#include "goals/GoalManager.h"
#include "goals/GoalTableData.h"
#include "flight/Player.h"
#include "engine/render/SpriteCatalog.h"
#include "items/FloatingTextManager.h"
#include "items/ItemManager.h"
#include "items/ItemSceneData.h"
#include "missiles/DevelopmentAndTest.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileSceneData.h"
#include "missiles/SpawnPoint.h"
#include "modes/CampaignGameMode.h"
#include "modes/DailyGameMode.h"
#include "modes/SurvivalGameMode.h"
#include "modes/campaign/CampaignSceneData.h"
#include "modes/campaign/CampaignWorld.h"
#include "persistence/LocalizationManager.h"
#include "services/AudioManager.h"
#include "online/OnlineServices.h"
#include "ui/LeaderboardScreenItem.h"
#include "services/DeviceServices.h"

namespace tarvik::app {
namespace {

// Where the development object raises its alerts, relative to the aircraft.
constexpr float kDevelopmentAlertDistance = 12.0f;

void AddDevelopmentObject(engine::Scene& scene, engine::Transform* target) {
  engine::GameObject* root = scene.CreateGameObject("DevelopmentAndTest");
  // Makes one alert point under the development object and gives it the aircraft as its target.
  // The offsets lie on one axis each: up is (0, 12) and left is (-12, 0).
  auto point = [&](const char* name, engine::Vector2 offset) {
    engine::GameObject* o = scene.CreateGameObject(name, root->transform());
    o->transform()->SetPosition(offset);
    auto* p = o->AddComponent<SpawnPoint>();
    p->SetTarget(target);
    return p;
  };
  auto* dev = root->AddComponent<DevelopmentAndTest>();
  dev->spawnPointUp = point("SpawnPointUp", {0.0f, kDevelopmentAlertDistance});
  dev->spawnPointDown = point("SpawnPointDown", {0.0f, -kDevelopmentAlertDistance});
  dev->spawnPointLeft = point("SpawnPointLeft", {-kDevelopmentAlertDistance, 0.0f});
  dev->spawnPointRight = point("SpawnPointRight", {kDevelopmentAlertDistance, 0.0f});
}

// Every scene file read and checked; the missile data when all of them are sound.
std::optional<MissileSceneData> LoadSceneData(FlightSceneData& flight, BackgroundSceneData& sky, ItemSceneData& items,
                                              CampaignSceneData& campaign, std::vector<GoalRow>& goals,
                                              std::vector<std::string>& errors) {
  // The missile loader reports into a single string while the others append to `errors`, so its
  // text is collected here and split below.
  std::string missileErrors;
  // Each loader runs and keeps its own flag instead of being chained with &&, so one bad file does
  // not hide the problems of the next.
  const bool goalsOk = GoalTableData::Load(goals, errors);
  const bool flightOk = FlightSceneData::Load(flight, errors);
  const bool skyOk = BackgroundSceneData::Load(sky, errors);
  const bool itemsOk = ItemSceneData::Load(items, errors);
  auto missiles = MissileSceneData::Load(&missileErrors);
  if (!missiles) {
    // One problem a line, like the other files.
    size_t from = 0;
    // Empty lines are dropped and a last line without a newline still counts: "a\n\nb" adds "a"
    // and "b". The final step puts `from` past the end, which stops the loop.
    while (from < missileErrors.size()) {
      size_t end = missileErrors.find('\n', from);
      if (end == std::string::npos) end = missileErrors.size();
      if (end > from) errors.push_back(missileErrors.substr(from, end - from));
      from = end + 1;
    }
  }
  const bool campaignOk = CampaignSceneData::Load(campaign, errors);
  const bool spritesOk = engine::render::SpriteCatalog::CheckMain(errors);
  // Sound missile data is withheld too when another table failed, so an empty result is the one
  // sign of failure callers need to test.
  if (!flightOk || !skyOk || !itemsOk || !goalsOk || !missiles || !campaignOk || !spritesOk) return std::nullopt;
  return missiles;
}

}  // namespace

// Runs the same loading as the real build into tables that are thrown away, so the check and the
// build accept the same data. It needs no scene.
bool CheckGameSceneData(std::vector<std::string>& errors) {
  FlightSceneData flight;
  BackgroundSceneData sky;
  ItemSceneData items;
  CampaignSceneData campaign;
  std::vector<GoalRow> goals;
  return LoadSceneData(flight, sky, items, campaign, goals, errors).has_value();
}

bool BuildGameScene(engine::Scene& scene, GameScene& out, std::vector<std::string>& errors, const GameSceneOptions& options) {
  FlightSceneData flight;
  BackgroundSceneData sky;
  ItemSceneData itemData;
  CampaignSceneData campaignData;
  std::vector<GoalRow> goalTable;
  // Nothing has been created in the scene at this point, so a failure here leaves both `scene` and
  // `out` as they were.
  auto missiles = LoadSceneData(flight, sky, itemData, campaignData, goalTable, errors);
  if (!missiles) return false;

  GameScene g;
  // An instance that already exists is reused, so building a second scene does not add another.
  if (!LocalizationManager::GetInstance()) scene.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
  engine::GameObject* managers = scene.CreateGameObject("Managers");
  g.updates = managers->AddComponent<UpdateManager>();
  managers->AddComponent<TimeManager>();
  g.pools = managers->AddComponent<PoolManager>();
  g.aircraftManager = managers->AddComponent<AircraftManager>(flight.MakeCatalogue());
  // The missile and item worlds receive the pool manager, and the leaderboard rows are added to
  // its configuration, before Init runs. Keep new pool entries above that call.
  g.missiles = MissileWorld::Build(*missiles, g.pools);
  g.items = ItemWorld::Build(itemData, g.pools);
  g.pools->poolConfig.emplace_back(LeaderboardScreenItem::POOL_ID, LeaderboardScreenItem::MakeTemplate(),
                                   LeaderboardScreenItem::POOL_SIZE);
  g.pools->Init();
  // Rewards a killed or closed game left unpaid are paid now, once.
  GoalManager::Install(goalTable)->PayUnpaidGoals();
  DeviceServices::CreateSceneObjects(scene);
  OnlineServices::Install();
  // After a normal start-up this finds the instance that RegisterStartupScenes made and kept
  // across loads. A scene built directly, without that step, gets its own here.
  AudioManager* audio = AudioManager::GetInstance();
  if (!audio) audio = scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
  if (options.music) audio->PlayMusic();

  engine::GameObject* sky0 = scene.CreateGameObject("Background");
  g.background = scene.CreateGameObject("BackgroundManager")->AddComponent<BackgroundManager>();
  g.background->cloudGroupTemplates = sky.MakeTemplates();
  g.background->backgroundContainer = sky0->transform();

  engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(flight.camera.orthographicSize);
  g.camera = cameraObject->AddComponent<CameraController>();
  g.camera->positionOffset = flight.camera.positionOffset;
  g.camera->viewportBounds = {flight.camera.boundsX, flight.camera.boundsY, flight.camera.boundsWidth, flight.camera.boundsHeight};
  // The item world was built before there was a camera, so its floating texts are given one now.
  g.items.texts->gameCamera = camera;

  // The modes, then the game manager: it creates the hidden aircraft and selects survival at its
  // creation, and starts the services at its first frame.
  engine::GameObject* modes = scene.CreateGameObject("GameModes");
  g.survival = modes->AddComponent<SurvivalGameMode>();
  g.campaign = modes->AddComponent<CampaignGameMode>();
  g.daily = modes->AddComponent<DailyGameMode>();
  // The casts give the braced list a single element type; three different pointer types would not
  // compile as one list.
  for (GameMode* mode : {static_cast<GameMode*>(g.survival), static_cast<GameMode*>(g.campaign),
                         static_cast<GameMode*>(g.daily)}) {
    mode->backgroundManager = g.background;
    mode->missileManager = g.missiles.manager;
  }
  // The campaign gets the cannon ball's radius and range from the missile data, so these two
  // numbers have one source.
  g.worlds = CampaignWorld::Build(campaignData, {missiles->cannonBallRadius, missiles->cannonBallRange});
  // The game manager's template and modes are filled in between BeginBuild and EndBuild, because
  // it uses them at its creation. The player is asked for only after EndBuild; a new field it
  // needs at creation belongs inside this pair.
  scene.BeginBuild();
  engine::GameObject* gameObject = scene.CreateGameObject("GameManager");
  g.game = gameObject->AddComponent<GameManager>();
  g.game->playerTemplate = flight.MakePlayerTemplate();
  g.game->survivalGameMode = g.survival;
  g.game->campaignGameMode = g.campaign;
  g.game->dailyGameMode = g.daily;
  scene.EndBuild(gameObject);
  g.player = g.game->GetPlayer();
  // Without a player the build still succeeds, but the camera, missiles and items get no target
  // and the development object is left out. Callers must therefore allow for a null `player`.
  if (g.player) {
    g.camera->SetTarget(g.player->transform());
    g.missiles.manager->SetMissileTarget(g.player->transform());
    g.items.manager->SetTarget(g.player->transform());
    if (options.development) AddDevelopmentObject(scene, g.player->transform());
  }

  // The screens are built first and the screen manager is added after them, all within one build.
  // The lookup by name further down depends on this build having ended.
  scene.BeginBuild();
  g.canvas = engine::ui::Canvas::Create(scene, "UICanvas");
  if (options.screens) {
    options.screens(scene, *g.canvas);
  } else {
    TarvikScreens::BuildOn(*g.canvas);
  }
  g.screens = g.canvas->gameObject()->AddComponent<Com::Quenlow::UI::UIManager>();
  scene.EndBuild(g.canvas->gameObject());
  // The tutorial's widgets go on the in-game screen's controls layer.
  {
    // The cast gives null when no screen has that name or it is of another type, as can happen
    // with screens supplied through the options. The tutorial is then built with a null parent.
    auto* inGame = dynamic_cast<InGame*>(Com::Quenlow::UI::UIManager::GetScreenByName(ScreenNames::IN_GAME));
    engine::ui::RectTransform* controls = inGame ? inGame->GetUIContainer() : nullptr;
    g.tutorial = TutorialWorld::Build(scene, controls ? controls->transform() : nullptr);
  }
  // Copied only now, so the caller sees a complete set of pointers. The scene objects themselves
  // are not copied.
  out = g;
  return true;
}

void ReportSceneErrors(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::fprintf(stderr, "tarvik: %s\n", e.c_str());
}

bool BuildGameSceneOrReport(engine::Scene& scene, GameScene& out, const GameSceneOptions& options) {
  std::vector<std::string> errors;
  if (BuildGameScene(scene, out, errors, options)) return true;
  ReportSceneErrors(errors);
  return false;
}

void BuildSplashScene(engine::Scene& scene, float sceneDelay) {
  scene.BeginBuild();
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "SplashCanvas");
  engine::ui::RectTransform* back = engine::ui::CreateUIObject("Sky", canvas->transform());
  back->Stretch();
  auto* backImage = back->gameObject()->AddComponent<engine::ui::Image>();
  backImage->SetColor({0.55f, 0.78f, 0.95f, 1.0f});
  backImage->SetRaycastTarget(false);
  engine::ui::RectTransform* logo = engine::ui::CreateUIObject("Logo", canvas->transform());
  logo->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  logo->SetSizeDelta({860, 310});
  auto* logoImage = logo->gameObject()->AddComponent<engine::ui::Image>();
  logoImage->SetSprite("ui/title_logo");
  logoImage->SetPreserveAspect(true);
  logoImage->SetRaycastTarget(false);
  // Starts fully transparent, since the splash fades the logo in.
  logoImage->SetAlpha(0.0f);
  auto* splash = canvas->gameObject()->AddComponent<SplashScreen>();
  splash->logo = logo;
  splash->sceneDelay = sceneDelay;
  // The same constant is used to register the game scene below, so the name the splash holds
  // matches a registered one.
  splash->sceneName = GAME_SCENE;
  scene.EndBuild(canvas->gameObject());
}

void RegisterStartupScenes(const GameSceneOptions& options, std::function<void(GameScene&)> onGameScene) {
  // The splash is built with its default delay of one second; the options have no say in it.
  engine::SceneLoader::Register(SPLASH_SCENE, [](engine::Scene& scene) {
    BuildSplashScene(scene);
    return true;
  });
  // The sounds are read, and the music started, once, before the splash's first frame: doing it
  // while the game scene is built would stall that frame by tens of milliseconds with an audio
  // device open.
  if (!AudioManager::GetInstance()) {
    // With no current scene there is nothing to hold the audio object, and the game scene's build
    // creates it later instead.
    if (engine::Scene* scene = engine::Scene::CurrentOrNull()) {
      engine::GameObject* audio = scene->CreateGameObject("AudioManager");
      AudioManager* sounds = audio->AddComponent<AudioManager>();
      // Lets the object outlive the change from splash to game, where the build looks it up again
      // instead of making a second one.
      engine::SceneLoader::KeepAcrossLoads(audio);
      if (options.music) sounds->PlayMusic();
    }
  }
  // Both values are captured by copy because the loader calls this after the function has
  // returned; references would dangle by then.
  engine::SceneLoader::Register(GAME_SCENE, [options, onGameScene](engine::Scene& scene) {
    // This struct lives only for the duration of the call. A callback that needs the pointers
    // later must copy them.
    GameScene game;
    if (!BuildGameSceneOrReport(scene, game, options)) {
      engine::Device::Quit();
      return false;
    }
    if (options.storeStatusBanner) StoreStatusBanner::Build(scene);
    // An empty std::function throws when called, and the callback is optional, hence the test. It
    // runs last, when the banner is in place too.
    if (onGameScene) onGameScene(game);
    return true;
  });
}

}  // namespace tarvik::app
