/*
 * Callbacks around a missile strategy: its start, an execution carrying a kind and a spawn point,
 * and its completion.
 */
#pragma once
#include "missiles/MissileType.h"

namespace tarvik {

class SpawnPoint;

class IMissileStrategyObserver {
 public:
  virtual ~IMissileStrategyObserver() = default;
  virtual void OnMissileStrategyStart() = 0;
  virtual void OnExecuteStrategyExecution(MissileType missileType, SpawnPoint* spawnPoint) = 0;
  virtual void OnMissileStrategyComplete() = 0;
};

}  // namespace tarvik
