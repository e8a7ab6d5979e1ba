/*
 * Builds a playable scene for tests and lets them drive it frame by frame. SetUp() loads the
 * flight, item and missile data, then creates the managers, the missile and item worlds, a hidden
 * aircraft and a camera that all work on the same player transform. A test calls BeginRun() to
 * show the aircraft and start creation, then moves things and runs frames. Heard can listen
 * alongside and keep the events and their senders. The raw pointers in the fixture refer to
 * objects of the scene and are set only once SetUp() has succeeded.
 */
#pragma once
// A headless game scene with the core managers, the camera, the missile world, the items built
// from the shipped scene data and the shipped aircraft, with helpers to fly the aircraft through
// things (real contacts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/AircraftManager.h"
#include "flight/CameraController.h"
#include "flight/FlightSceneData.h"
#include "flight/Player.h"
#include "flight/PlayerSkin.h"
#include "items/FloatingTextManager.h"
#include "items/ItemManager.h"
#include "items/ItemWorld.h"
#include "items/PowerUpController.h"
#include "items/PowerUpItemHandler.h"
#include "items/TokenItemHandler.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileWorld.h"
#include "missiles/ScoreManager.h"
#include "support/TestWorld.h"

namespace tarvik::test {

// Remembers the events it hears, by name.
struct Heard : IEventListener {
  // The parameter has been moved from by the time the body runs, so the loop reads the member
  // through `this`. The listener is registered by its address: keep it where it was created and do
  // not copy it.
  explicit Heard(std::vector<std::string> names) : names(std::move(names)) {
    for (const auto& n : this->names) EventManager::AddEventListener(n, this);
  }
  // Unregisters the same names, so that no event is sent to a listener that is gone.
  ~Heard() override {
    for (const auto& n : names) EventManager::RemoveEventListener(n, this);
  }
  // Both lists grow together, so heard[i] was sent by senders[i]. A sender may be null, and the
  // pointer does not keep it alive.
  void HandleEvent(const std::string& eventName, IEventDispatcher* d) override {
    heard.push_back(eventName);
    senders.push_back(d);
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  std::vector<std::string> names;
  std::vector<std::string> heard;
  std::vector<IEventDispatcher*> senders;
};

class ItemsWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // A fixed seed, set before anything is built, makes random choices repeat from run to run.
    engine::Random::InitState(11);
    // The score is static and outlives a test, so it is cleared here and again in TearDown().
    ScoreManager::Reset();
    std::vector<std::string> errors;
    // A failed ASSERT leaves SetUp() at once and the test body is skipped, but TearDown() still
    // runs, so it must not rely on the pointers below. errors.front() is evaluated only on
    // failure.
    ASSERT_TRUE(FlightSceneData::Load(flight, errors)) << errors.front();
    ASSERT_TRUE(ItemSceneData::Load(itemData, errors)) << errors.front();
    std::string missileErrors;
    auto missileData = MissileSceneData::Load(&missileErrors);
    ASSERT_TRUE(missileData) << missileErrors;

    engine::GameObject* managers = Create("Managers");
    updates = managers->AddComponent<UpdateManager>();
    time = managers->AddComponent<TimeManager>();
    managers->AddComponent<GameManager>();
    pools = managers->AddComponent<PoolManager>();
    aircraftManager = managers->AddComponent<AircraftManager>(flight.MakeCatalogue());
    missiles = MissileWorld::Build(*missileData, pools);
    items = ItemWorld::Build(itemData, pools);
    // Init() follows the building of both worlds, which are handed the pool manager first. Keep
    // that order when adding something that uses the pools.
    pools->Init();

    player = flight.MakePlayerTemplate().Instantiate();
    // The aircraft stays out of play until BeginRun() shows it.
    player->Hide();
    engine::GameObject* cam = Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    // The size is half the height: 2 x 15 gives 30, and the aspect of 0.5 gives the width of 15.
    camera->SetOrthographicSize(15.0f);
    camera->SetAspect(0.5f);  // 15 wide, 30 high
    cameraController = cam->AddComponent<CameraController>();
    // The order is left, top, right, bottom.
    cameraController->viewportBounds = {0.06f, 0.88f, 0.94f, 0.24f};
    cameraController->SetTarget(player->transform());
    missiles.manager->SetMissileTarget(player->transform());
    items.manager->SetTarget(player->transform());
  }

  void TearDown() override {
    ScoreManager::Reset();
    // Whether two layers collide is a global setting, so a test that switched it off would change
    // the ones after it.
    engine::Physics2D::IgnoreLayerCollision(Layer("Player"), Layer("Missile"), false);
    TestWorld::TearDown();
  }

  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

  // A run as the game mode starts one: aircraft shown at the origin, creation on.
  void BeginRun() {
    // The aircraft is placed before the two managers start, since it is the target of both. The
    // closing frame lets them do their first work.
    player->Init(*aircraftManager->GetCurrentAircraft(), {});
    missiles.manager->Init();
    items.manager->Init();
    Frame();
  }

  // Null when there is no token or more than one, so check the result before using it.
  GameItem* OnlyToken() {
    auto& list = items.tokens->GetItems();
    return list.size() == 1 ? list.front().Get() : nullptr;
  }

  // Puts the aircraft on `item` and lets one physics step find the contact.
  void FlyThrough(GameItem* item) {
    // Needs a run in progress and a live item; the contact comes from the physics step and not
    // from a direct call to a handler.
    player->transform()->SetPosition(item->transform()->position());
    Frame();
  }

  // Kept as members so tests can compare the scene with the data it was built from; the missile
  // data is local to SetUp().
  FlightSceneData flight;
  ItemSceneData itemData;
  UpdateManager* updates = nullptr;
  TimeManager* time = nullptr;
  PoolManager* pools = nullptr;
  AircraftManager* aircraftManager = nullptr;
  MissileWorld missiles;
  ItemWorld items;
  Player* player = nullptr;
  engine::Camera* camera = nullptr;
  CameraController* cameraController = nullptr;
};

}  // namespace tarvik::test
