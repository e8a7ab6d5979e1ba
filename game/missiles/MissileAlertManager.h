#pragma once
// Makes the alerts of the waves from the scene's alert template.
#include "engine/Behaviour.h"
#include "engine/Template.h"
#include "missiles/MissileAlert.h"

namespace tarvik {

class MissileAlertManager : public engine::Behaviour {
 public:
  MissileAlertManager();
  ~MissileAlertManager() override;
  static MissileAlertManager* GetInstance();

  // Set in the scene.
  engine::Template<MissileAlert> missileAlertTemplate;
  engine::Transform* alertsContainer = nullptr;

  // A new alert for that kind and point, not yet shown; null without a template.
  MissileAlert* CreateAlert(MissileType type, SpawnPoint* spawnPoint);
};

}  // namespace tarvik
