#pragma once
// The spawn points of free missiles.
#include <vector>

#include "engine/Behaviour.h"
#include "missiles/SpawnPoint.h"

namespace tarvik {

class SpawnPointController : public engine::Behaviour {
 public:
  // Set in the scene.
  std::vector<SpawnPoint*> spawnPoints;

  // Places the points around the current camera view.
  void Init();
  void SetTarget(engine::Transform* target);
  // Uniform over the points; null when there are none.
  SpawnPoint* GetRandomSpawnPoint() const;
};

}  // namespace tarvik
