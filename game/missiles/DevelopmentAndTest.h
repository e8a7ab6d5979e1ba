#pragma once
// A development object: the arrow keys raise alerts at four spawn points, to try the alert art and
// placement without waiting for a wave.
#include "engine/Behaviour.h"

namespace tarvik {

class SpawnPoint;

class DevelopmentAndTest : public engine::Behaviour {
 public:
  DevelopmentAndTest() : engine::Behaviour(engine::kEngineUpdate) {}

  // Set in the scene.
  SpawnPoint* spawnPointUp = nullptr;
  SpawnPoint* spawnPointDown = nullptr;
  SpawnPoint* spawnPointLeft = nullptr;
  SpawnPoint* spawnPointRight = nullptr;

  void Update() override;
};

}  // namespace tarvik
