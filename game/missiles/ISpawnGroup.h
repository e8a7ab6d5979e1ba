/*
 * Read-only pairing of a missile kind with the spawn point it belongs to.
 */
#pragma once
#include "missiles/MissileType.h"

namespace tarvik {

class SpawnPoint;

class ISpawnGroup {
 public:
  virtual ~ISpawnGroup() = default;
  virtual MissileType GetMissileType() const = 0;
  virtual SpawnPoint* GetSpawnPoint() const = 0;
};

}  // namespace tarvik
