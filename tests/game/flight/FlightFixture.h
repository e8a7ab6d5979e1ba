#pragma once
// A headless game scene with the core managers, the shipped aircraft catalogue and one aircraft
// built from the shipped template, plus helpers to fly it and to throw real contacts at it.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/AircraftManager.h"
#include "flight/FlightSceneData.h"
#include "flight/Player.h"
#include "flight/PlayerSkin.h"
#include "support/TestWorld.h"

namespace tarvik::test {

// Remembers the names of the events it hears.
struct EventLog : IEventListener {
  explicit EventLog(std::vector<std::string> names) : names(std::move(names)) {
    for (const auto& n : this->names) EventManager::AddEventListener(n, this);
  }
  ~EventLog() override {
    for (const auto& n : names) EventManager::RemoveEventListener(n, this);
  }
  void HandleEvent(const std::string& eventName, IEventDispatcher*) override { heard.push_back(eventName); }
  size_t Count(const std::string& name) const { return static_cast<size_t>(std::count(heard.begin(), heard.end(), name)); }
  std::vector<std::string> names;
  std::vector<std::string> heard;
};

class FlightWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(FlightSceneData::Load(data, errors)) << errors.front();
    managers = Create("Managers");
    updates = managers->AddComponent<UpdateManager>();
    managers->AddComponent<TimeManager>();
    game = managers->AddComponent<GameManager>();
    managers->AddComponent<PoolManager>()->Init();
    aircraftManager = managers->AddComponent<AircraftManager>(data.MakeCatalogue());
    player = data.MakePlayerTemplate().Instantiate();
    player->gameObject()->SetActive(false);  // created hidden, as the game manager does
  }

  void InitPlayer(engine::Vector2 at = {}) { player->Init(*aircraftManager->GetCurrentAircraft(), at); }

  // A dynamic trigger body with `tag` placed at `at`.
  engine::GameObject* Obstacle(const std::string& tag, engine::Vector2 at, float radius = 0.5f) {
    engine::GameObject* o = Create(tag);
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    o->AddComponent<engine::CircleCollider2D>(radius)->SetIsTrigger(true);
    return o;
  }

  FlightSceneData data;
  engine::GameObject* managers = nullptr;
  UpdateManager* updates = nullptr;
  GameManager* game = nullptr;
  AircraftManager* aircraftManager = nullptr;
  Player* player = nullptr;
};

}  // namespace tarvik::test
