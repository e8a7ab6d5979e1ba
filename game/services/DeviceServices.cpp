/*
 * Brings the services up in two stages: CreateSceneObjects adds the components they live on, then
 * Start initialises them in a fixed order with the game's own steps in between. Some answers
 * arrive later through the frame driver, which is why both stages ensure it first. Leaving the
 * application schedules reminders and coming back removes them.
 */
#include "services/DeviceServices.h"

#include "economy/InAppPurchaseManager.h"
#include "engine/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "online/SocialManager.h"
#include "persistence/PrefsManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/NotificationController.h"
#include "services/NotificationManager.h"
#include "services/RateManager.h"

namespace tarvik {

void DeviceServices::CreateSceneObjects(engine::Scene& scene) {
  engine::platform::PlatformServices::Ensure(scene);
  // Each check makes a repeated call harmless: a manager that already exists is kept and no second
  // object is made.
  if (!ADManager::GetInstance()) scene.CreateGameObject("ADManager")->AddComponent<ADManager>();
  if (!NotificationManager::GetInstance()) scene.CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
  if (!Com::Quenlow::Rating::RateManager::GetInstance()) {
    scene.CreateGameObject("RateManager")->AddComponent<Com::Quenlow::Rating::RateManager>();
  }
}

void DeviceServices::Start(IFirebaseObserver* cloudObserver, const Steps& steps) {
  // Every answer below reaches the game through the services' frame driver.
  if (engine::Scene* scene = engine::Scene::CurrentOrNull()) engine::platform::PlatformServices::Ensure(*scene);
  AnalyticsManager::Init();
  if (steps.afterAnalytics) steps.afterAnalytics();
  InAppPurchaseManager::GetInstance()->Init();
  // Copied because steps is const and an empty callback gets its default below.
  auto onNotifications = steps.onNotificationControllerInitComplete;
  // By default, reminders left from an earlier session are cleared once the controller is ready.
  if (!onNotifications) onNotifications = [] { NotificationController::RemoveAllNotifications(); };
  NotificationController::Init(onNotifications);
  if (!SocialManager::IsInitialized()) SocialManager::Init();
  if (steps.beforeFirstPlayDate) steps.beforeFirstPlayDate();
  // Written only when missing, so later launches keep the original date.
  if (!PrefsManager::HasFirstPlayDate()) PrefsManager::SaveFirstPlayDate();
  FirebaseManager::GetInstance()->Init(cloudObserver);
}

void DeviceServices::OnLeaveApplication() {
  NotificationController::ScheduleRetentionNotification();
  NotificationController::ScheduleDayAfterNotification();
  NotificationController::ScheduleWeekAfterNotification();
}

void DeviceServices::OnResumeApplication() { NotificationController::RemoveAllNotifications(); }

}  // namespace tarvik
