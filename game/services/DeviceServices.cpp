/*
 * Gives the device services objects to live on. A manager whose GetInstance already returns one is
 * skipped, so a repeated call does not add a duplicate.
 */
#include "services/DeviceServices.h"

#include "engine/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "services/ADManager.h"
#include "services/NotificationManager.h"
#include "services/RateManager.h"

namespace tarvik {

void DeviceServices::CreateSceneObjects(engine::Scene& scene) {
  // Called without a check here, unlike the three managers below.
  engine::platform::PlatformServices::Ensure(scene);
  if (!ADManager::GetInstance()) scene.CreateGameObject("ADManager")->AddComponent<ADManager>();
  if (!NotificationManager::GetInstance()) scene.CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
  if (!Com::Quenlow::Rating::RateManager::GetInstance()) {
    scene.CreateGameObject("RateManager")->AddComponent<Com::Quenlow::Rating::RateManager>();
  }
}

}  // namespace tarvik
