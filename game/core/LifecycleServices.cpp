/*
 * Builds the table of service calls that the game's lifecycle goes through, and swaps it as a
 * whole. Defaults() wraps the real managers in small functions, Get() keeps one table for the
 * process, and Set() replaces that table after Fill() has closed the gaps a caller left. Callers
 * therefore reach a manager through an entry and can invoke it without first testing whether it is
 * set. The table is the only state kept here; the managers hold their own.
 */
#include "core/LifecycleServices.h"

#include "economy/InAppPurchaseManager.h"
#include "goals/GoalManager.h"
#include "items/ItemManager.h"
#include "online/SocialLoginManager.h"
#include "online/SocialManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/IFirebaseObserver.h"
#include "services/NotificationController.h"
#include "services/RateManager.h"
#include "tutorial/TutorialManager.h"

namespace tarvik {
namespace {

// Copies an entry from `d` only where `s` has none, so a caller's own function always wins. An
// entry added to the struct needs a line here as well as one in Defaults(): without it, a table
// passed to Set() with that entry empty keeps it empty, and calling an empty std::function throws
// std::bad_function_call.
void Fill(LifecycleServices& s, const LifecycleServices& d) {
  // Generic because the entries are std::function types with different signatures; each call
  // deduces its own pair.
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
  fill(s.socialLoginQuietlyAsync, d.socialLoginQuietlyAsync);
  fill(s.isVideoAdReady, d.isVideoAdReady);
  fill(s.rateIncreasePlayCount, d.rateIncreasePlayCount);
  fill(s.tutorialInit, d.tutorialInit);
  fill(s.tutorialStop, d.tutorialStop);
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

// Building the table starts nothing: each lambda looks its manager up when it is called, not here.
// An entry therefore follows whatever instance exists at that moment, and a table made early stays
// valid when a manager appears later.
LifecycleServices LifecycleServices::Defaults() {
  LifecycleServices s;
  s.analyticsInit = [] { AnalyticsManager::Init(); };
  s.analyticsOnGameStart = [](GameModeType type) { AnalyticsManager::OnGameStart(type); };
  s.analyticsOnGameEnd = [](GameModeType type, int score) { AnalyticsManager::OnGameEnd(type, score); };
  s.firebaseInit = [](IFirebaseObserver* observer) { FirebaseManager::GetInstance()->Init(observer); };
  s.purchasesInit = [] { InAppPurchaseManager::GetInstance()->Init(); };
  // The callback arrives by value and is moved on, so ownership passes to the controller's Init.
  s.notificationsInit = [](std::function<void()> onInitComplete) { NotificationController::Init(std::move(onInitComplete)); };
  s.notificationsRemoveAll = [] { NotificationController::RemoveAllNotifications(); };
  s.scheduleRetentionNotification = [] { NotificationController::ScheduleRetentionNotification(); };
  s.scheduleDayAfterNotification = [] { NotificationController::ScheduleDayAfterNotification(); };
  s.scheduleWeekAfterNotification = [] { NotificationController::ScheduleWeekAfterNotification(); };
  s.socialIsInitialized = [] { return SocialManager::IsInitialized(); };
  s.socialInit = [] { SocialManager::Init(); };
  s.socialLoginRegisterObserver = [](ISocialLoginObserver* o) { SocialLoginManager::GetInstance()->RegisterObserver(o); };
  s.socialLoginRemoveObserver = [](ISocialLoginObserver* o) { SocialLoginManager::GetInstance()->RemoveObserver(o); };
  s.socialLoginAsync = [] { SocialLoginManager::GetInstance()->LoginAsync(); };
  s.socialLoginQuietlyAsync = [] { SocialLoginManager::GetInstance()->LoginQuietlyAsync(); };
  s.isVideoAdReady = [] { return ADManager::IsVideoAdReady(); };
  s.rateIncreasePlayCount = [] {
    // Without an instance the call does nothing. The tutorial, goal and item entries below keep
    // the same rule, so the lifecycle can call them while no such manager exists.
    if (auto* rate = Com::Quenlow::Rating::RateManager::GetInstance()) rate->IncreasePlayCountToRate();
  };
  s.tutorialInit = [] {
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) tutorial->Init();
  };
  s.tutorialStop = [] {
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) tutorial->Stop();
  };
  s.goalsInit = [] {
    if (GoalManager* goals = GoalManager::GetInstance()) goals->Init();
  };
  s.goalsOnUpdate = [] {
    if (GoalManager* goals = GoalManager::GetInstance()) goals->OnUpdate();
  };
  s.goalsReset = [] {
    if (GoalManager* goals = GoalManager::GetInstance()) goals->Reset();
  };
  s.goalsPrepareToClaim = [] {
    if (GoalManager* goals = GoalManager::GetInstance()) goals->PrepareGoalsToClaim();
  };
  s.itemsSetTarget = [](engine::Transform* target) {
    if (ItemManager* items = ItemManager::GetInstance()) items->SetTarget(target);
  };
  s.itemsInit = [] {
    if (ItemManager* items = ItemManager::GetInstance()) items->Init();
  };
  s.itemsClear = [] {
    if (ItemManager* items = ItemManager::GetInstance()) items->Clear();
  };
  s.itemsRestart = [] {
    if (ItemManager* items = ItemManager::GetInstance()) items->Restart();
  };
  s.itemsOnContinue = [] {
    if (ItemManager* items = ItemManager::GetInstance()) items->OnContinue();
  };
  s.itemsOnContinueGameComplete = [] {
    if (ItemManager* items = ItemManager::GetInstance()) items->OnContinueGameComplete();
  };
  return s;
}

LifecycleServices& LifecycleServices::Get() {
  // A function-local static is built on the first call, and by one thread only, so there is no
  // start-up order to respect between source files.
  static LifecycleServices services = Defaults();
  return services;
}

// Replaces the whole table rather than merging into the current one. If one call sets only
// isVideoAdReady and a second sets only socialInit, isVideoAdReady is back at its default after
// the second. The gaps are filled before the assignment, so the shared table never receives an
// empty entry. References obtained from Get() stay valid and see the new functions.
void LifecycleServices::Set(LifecycleServices services) {
  Fill(services, Defaults());
  Get() = std::move(services);
}

}  // namespace tarvik
