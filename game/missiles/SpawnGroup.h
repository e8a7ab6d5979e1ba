#pragma once
// A spawn point paired with the missile kind a wave launches from it.
#include "missiles/ISpawnGroup.h"

namespace tarvik {

class SpawnGroup : public ISpawnGroup {
 public:
  SpawnGroup() = default;
  SpawnGroup(MissileType missileType, SpawnPoint* spawnPoint) : missileType(missileType), spawnPoint(spawnPoint) {}

  MissileType GetMissileType() const override { return missileType; }
  SpawnPoint* GetSpawnPoint() const override { return spawnPoint; }

  MissileType missileType = MissileType::TARGET_FOLLOW;
  SpawnPoint* spawnPoint = nullptr;
};

}  // namespace tarvik
