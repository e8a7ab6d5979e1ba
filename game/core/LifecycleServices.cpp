#include "core/LifecycleServices.h"

#include <algorithm>
#include <vector>

#include "core/IFirebaseObserver.h"
#include "engine/Scene.h"

namespace tarvik {
namespace {

// Until the social platform is linked: every login attempt answers "unavailable" on the next
// frame, to whoever is registered then, as the platform's callback would.
std::vector<ISocialLoginObserver*>& loginObservers() {
  static std::vector<ISocialLoginObserver*> observers;
  return observers;
}

void OnNextFrame(std::function<void()> call) {
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (!scene) return;
  scene->tasks().Start([call = std::move(call)](float) {
    call();
    return engine::TaskStatus::Done;
  });
}

void Fill(LifecycleServices& s, const LifecycleServices& d) {
  auto fill = [](auto& entry, const auto& fallback) {
    if (!entry) entry = fallback;
  };
  fill(s.analyticsInit, d.analyticsInit);
  fill(s.analyticsOnGameStart, d.analyticsOnGameStart);
  fill(s.analyticsOnGameEnd, d.analyticsOnGameEnd);
  fill(s.firebaseInit, d.firebaseInit);
  fill(s.purchasesInit, d.purchasesInit);
  fill(s.notificationsInit, d.notificationsInit);
  fill(s.notificationsRemoveAll, d.notificationsRemoveAll);
  fill(s.scheduleRetentionNotification, d.scheduleRetentionNotification);
  fill(s.scheduleDayAfterNotification, d.scheduleDayAfterNotification);
  fill(s.scheduleWeekAfterNotification, d.scheduleWeekAfterNotification);
  fill(s.socialIsInitialized, d.socialIsInitialized);
  fill(s.socialInit, d.socialInit);
  fill(s.socialLoginRegisterObserver, d.socialLoginRegisterObserver);
  fill(s.socialLoginRemoveObserver, d.socialLoginRemoveObserver);
  fill(s.socialLoginAsync, d.socialLoginAsync);
  fill(s.isVideoAdReady, d.isVideoAdReady);
  fill(s.rateIncreasePlayCount, d.rateIncreasePlayCount);
  fill(s.tutorialInit, d.tutorialInit);
  fill(s.goalsInit, d.goalsInit);
  fill(s.goalsOnUpdate, d.goalsOnUpdate);
  fill(s.goalsReset, d.goalsReset);
  fill(s.goalsPrepareToClaim, d.goalsPrepareToClaim);
  fill(s.itemsSetTarget, d.itemsSetTarget);
  fill(s.itemsInit, d.itemsInit);
  fill(s.itemsClear, d.itemsClear);
  fill(s.itemsRestart, d.itemsRestart);
  fill(s.itemsOnContinue, d.itemsOnContinue);
  fill(s.itemsOnContinueGameComplete, d.itemsOnContinueGameComplete);
}

}  // namespace

LifecycleServices LifecycleServices::Defaults() {
  LifecycleServices s;
  auto nothing = [] {};
  s.analyticsInit = nothing;
  s.analyticsOnGameStart = [](GameModeType) {};
  s.analyticsOnGameEnd = [](GameModeType, int) {};
  // The cloud services are not linked: start-up "succeeds" on the next frame.
  s.firebaseInit = [](IFirebaseObserver* observer) {
    if (observer) OnNextFrame([observer] { observer->OnFirebaseInitializationComplete(true); });
  };
  s.purchasesInit = nothing;
  s.notificationsInit = [](std::function<void()> onInitComplete) {
    if (onInitComplete) onInitComplete();
  };
  s.notificationsRemoveAll = nothing;
  s.scheduleRetentionNotification = nothing;
  s.scheduleDayAfterNotification = nothing;
  s.scheduleWeekAfterNotification = nothing;
  s.socialIsInitialized = [] { return false; };
  s.socialInit = nothing;
  s.socialLoginRegisterObserver = [](ISocialLoginObserver* o) {
    auto& list = loginObservers();
    if (o && std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
  };
  s.socialLoginRemoveObserver = [](ISocialLoginObserver* o) {
    auto& list = loginObservers();
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
  };
  s.socialLoginAsync = [] {
    OnNextFrame([] {
      // Each observer removes itself in its answer: walk a copy, skipping any that left already.
      std::vector<ISocialLoginObserver*> waiting = loginObservers();
      for (ISocialLoginObserver* o : waiting) {
        auto& list = loginObservers();
        if (std::find(list.begin(), list.end(), o) != list.end()) o->OnSocialLoginUnavailable();
      }
    });
  };
  s.isVideoAdReady = [] { return false; };
  s.rateIncreasePlayCount = nothing;
  s.tutorialInit = nothing;
  s.goalsInit = nothing;
  s.goalsOnUpdate = nothing;
  s.goalsReset = nothing;
  s.goalsPrepareToClaim = nothing;
  s.itemsSetTarget = [](engine::Transform*) {};
  s.itemsInit = nothing;
  s.itemsClear = nothing;
  s.itemsRestart = nothing;
  s.itemsOnContinue = nothing;
  s.itemsOnContinueGameComplete = nothing;
  return s;
}

LifecycleServices& LifecycleServices::Get() {
  static LifecycleServices services = Defaults();
  return services;
}

void LifecycleServices::Set(LifecycleServices services) {
  Fill(services, Defaults());
  loginObservers().clear();
  Get() = std::move(services);
}

}  // namespace tarvik
