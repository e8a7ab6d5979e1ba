#pragma once
// The device services brought up in the game's start-up order, for the game manager to call: the
// scene objects they live on while the game scene is built, then the start-up steps around the
// game's own ones, and the reminders when the app leaves or comes back.
#include <functional>

namespace engine {
class Scene;
}

namespace tarvik {

class IFirebaseObserver;

class DeviceServices {
 public:
  // The objects of the scene: the services' frame driver, ADManager, NotificationManager and
  // RateManager (each only when the scene has none yet).
  static void CreateSceneObjects(engine::Scene& scene);

  struct Steps {
    // The game's steps between analytics and the app store: the power-up inventory, the continue
    // flag, the object pools.
    std::function<void()> afterAnalytics;
    // Called when the notification controller is ready; without one, it removes every reminder.
    std::function<void()> onNotificationControllerInitComplete;
    // The game's step before the first-play date: the camera's target.
    std::function<void()> beforeFirstPlayDate;
  };

  // In order: AnalyticsManager::Init, steps.afterAnalytics, InAppPurchaseManager::Init,
  // NotificationController::Init, SocialManager::Init (unless initialised), steps.
  // beforeFirstPlayDate, the first-play date (if not stored), FirebaseManager::Init(observer),
  // whose answer arrives on a later frame.
  static void Start(IFirebaseObserver* cloudObserver, const Steps& steps = {});

  // App to the background: the three reminders. Back to the foreground: all removed.
  static void OnLeaveApplication();
  static void OnResumeApplication();
};

}  // namespace tarvik
