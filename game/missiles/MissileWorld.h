#pragma once
// Builds the missile world of the game scene from its scene data: the missile templates, the
// factory, the scheduler with its ring of free spawn points and its waves, the alert manager, and
// the pools of explosions and trail pieces.
#include <vector>

#include "missiles/MissileSceneData.h"

namespace engine {
class Transform;
}

namespace tarvik {

class MissileAlertManager;
class MissileFactory;
class MissileManager;
class PoolManager;
class SpawnPoint;
class SpawnPointController;

struct MissileWorld {
  MissileManager* manager = nullptr;
  MissileFactory* factory = nullptr;
  MissileAlertManager* alerts = nullptr;
  SpawnPointController* freeSpawnPoints = nullptr;
  engine::Transform* misslesContainer = nullptr;
  std::vector<SpawnPoint*> waveSpawnPoints;

  // Adds the explosion and trail pools to `pools` (call before pools->Init()). The spawn points are
  // placed at their offsets from the origin, where the aircraft starts its runs.
  static MissileWorld Build(const MissileSceneData& data, PoolManager* pools);
};

}  // namespace tarvik
