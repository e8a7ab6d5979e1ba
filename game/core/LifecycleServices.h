#pragma once
// The phone services the game's lifecycle calls (analytics, purchases, notifications, the social
// account, ads, review prompts) and the run's helpers that live in other subsystems (tutorial,
// goals, items). Each entry is filled with the real service where the game links it and with a
// neutral stand-in (it completes at once, nothing is ready) where it does not yet; tests replace
// entries to script a phone's answers.
#include <functional>

#include "modes/GameModeType.h"

#include "online/ISocialLoginObserver.h"

namespace engine {
class Transform;
}

namespace tarvik {

class IFirebaseObserver;

struct LifecycleServices {
  // Analytics.
  std::function<void()> analyticsInit;
  std::function<void(GameModeType)> analyticsOnGameStart;
  std::function<void(GameModeType, int score)> analyticsOnGameEnd;
  // Starts the cloud services; the observer is told once, on the main thread.
  std::function<void(IFirebaseObserver*)> firebaseInit;
  // App-store purchases.
  std::function<void()> purchasesInit;
  // Local notifications.
  std::function<void(std::function<void()> onInitComplete)> notificationsInit;
  std::function<void()> notificationsRemoveAll;
  std::function<void()> scheduleRetentionNotification;
  std::function<void()> scheduleDayAfterNotification;
  std::function<void()> scheduleWeekAfterNotification;
  // The social account: start-up, and one login attempt answered through the observer (which
  // removes itself in each of the three answers).
  std::function<bool()> socialIsInitialized;
  std::function<void()> socialInit;
  std::function<void(ISocialLoginObserver*)> socialLoginRegisterObserver;
  std::function<void(ISocialLoginObserver*)> socialLoginRemoveObserver;
  std::function<void()> socialLoginAsync;
  // The start-up login: shows no sign-in screen (a player without an account stays signed out).
  std::function<void()> socialLoginQuietlyAsync;
  // Ads and review prompts.
  std::function<bool()> isVideoAdReady;
  std::function<void()> rateIncreasePlayCount;
  // The run's helpers.
  std::function<void()> tutorialInit;
  // The run ended: steps still waiting or playing stop.
  std::function<void()> tutorialStop;
  std::function<void()> goalsInit;
  std::function<void()> goalsOnUpdate;
  std::function<void()> goalsReset;
  std::function<void()> goalsPrepareToClaim;
  std::function<void(engine::Transform*)> itemsSetTarget;
  std::function<void()> itemsInit;
  std::function<void()> itemsClear;
  std::function<void()> itemsRestart;
  std::function<void()> itemsOnContinue;
  std::function<void()> itemsOnContinueGameComplete;

  // The services the game links today, every entry set.
  static LifecycleServices Defaults();
  // The process-wide set; entries left empty by a caller are filled from Defaults().
  static LifecycleServices& Get();
  static void Set(LifecycleServices services);
  static void Reset() { Set(Defaults()); }
};

}  // namespace tarvik
