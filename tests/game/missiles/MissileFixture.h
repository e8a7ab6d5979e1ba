/*
 * Builds a fresh missile scene before each test: the managers come first, then the loaded scene
 * data, the world built on the pool manager and the pools' Init, and last the aircraft, which
 * becomes the missile manager's target. Launch goes straight to the factory, so a test chooses the
 * kind, the place and the controller without waiting for the scheduler. Events end up in the
 * counter and destruction notices in the probe, and tests read both after advancing time.
 */
#pragma once
// A headless scene with the core managers, the missile world built from the shipped scene data
// and a stand-in aircraft: a dynamic body tagged "Player" with a trigger, flown by the test.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "items/FloatingTextManager.h"
#include "missiles/BaseMissile.h"
#include "missiles/MissileAlertManager.h"
#include "missiles/MissileFactory.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileWorld.h"
#include "missiles/ScoreManager.h"
#include "support/TestWorld.h"

namespace tarvik::test {

// Counts the missile events by name.
struct EventCounter : IEventListener {
  std::map<std::string, int> counts;
  // Listening starts at construction, so a counter made in the middle of a test counts only what
  // is raised from then on.
  EventCounter() {
    for (const char* e : {CustomEvent::MISSILE_CREATED, CustomEvent::MISSILE_EXPLODED, CustomEvent::MISSILE_DEACTIVATED,
                          CustomEvent::MISSILE_COLLISION}) {
      EventManager::AddEventListener(e, this);
    }
  }
  // The manager was given a plain pointer to this listener, so this list must match the
  // constructor's: a name left out here would leave a pointer to a dead object.
  ~EventCounter() override {
    for (const char* e : {CustomEvent::MISSILE_CREATED, CustomEvent::MISSILE_EXPLODED, CustomEvent::MISSILE_DEACTIVATED,
                          CustomEvent::MISSILE_COLLISION}) {
      EventManager::RemoveEventListener(e, this);
    }
  }
  void HandleEvent(const std::string& name, IEventDispatcher*) override { ++counts[name]; }
  // Looks up with find, as the map's own operator[] is not const and would insert an entry; an
  // event that never came reads as 0.
  int operator[](const std::string& name) const {
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
  }
};

// Records launcher notifications.
struct ControllerProbe : IMissileController {
  int destroyed = 0;
  void OnMissleDestroyed(BaseMissile*) override { ++destroyed; }
};

class MissileFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Random::InitState(7);
    engine::GameObject* managers = Create("Managers");
    updates = managers->AddComponent<UpdateManager>();
    time = managers->AddComponent<TimeManager>();
    game = managers->AddComponent<GameManager>();
    pools = managers->AddComponent<PoolManager>();
    texts = managers->AddComponent<FloatingTextManager>();
    std::string errors;
    auto loaded = MissileSceneData::Load(&errors);
    // A failure here leaves SetUp and the test body is not run, so the dereference below is
    // reached only with loaded data.
    ASSERT_TRUE(loaded) << errors;
    data = *loaded;
    world = MissileWorld::Build(data, pools);
    pools->Init();

    engine::GameObject* aircraft = Create("Aircraft");
    aircraft->SetTag("Player");
    aircraft->SetLayer(engine::LayerMask::NameToLayer("Player"));
    aircraftBody = aircraft->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    aircraftBody->SetFixedRotation(true);
    aircraft->AddComponent<engine::CircleCollider2D>(0.3f)->SetIsTrigger(true);
    // The local variable hides the member of the same name, hence the explicit this.
    this->aircraft = aircraft->transform();
    world.manager->SetMissileTarget(this->aircraft);
  }

  // A missile of that kind launched by `controller` from `position` at the aircraft.
  BaseMissile* Launch(MissileType type, engine::Vector2 position, IMissileController* controller = nullptr) {
    BaseMissile* m = world.factory->CreateMissile(type);
    // Without a controller the probe is passed, so probe.destroyed counts missiles launched that
    // way.
    m->Init(controller ? controller : &probe, aircraft, position, world.misslesContainer);
    return m;
  }

  UpdateManager* updates = nullptr;
  TimeManager* time = nullptr;
  GameManager* game = nullptr;
  PoolManager* pools = nullptr;
  FloatingTextManager* texts = nullptr;
  MissileSceneData data;
  MissileWorld world;
  engine::Transform* aircraft = nullptr;
  engine::Rigidbody2D* aircraftBody = nullptr;
  ControllerProbe probe;
  EventCounter events;
};

}  // namespace tarvik::test
