/*
 * Callback for the end of an alert's blinking, made just before the alert destroys itself.
 */
#pragma once
#include "missiles/MissileType.h"

namespace tarvik {

class MissileAlert;
class SpawnPoint;

class IMissileAlertObserver {
 public:
  virtual ~IMissileAlertObserver() = default;
  virtual void OnMissileAlertFinished(MissileAlert* missileAlert, MissileType missileType, SpawnPoint* spawnPoint) = 0;
};

}  // namespace tarvik
