/*
 * Takes a run through wiring, countdown, play, and then continue, game over or restart. PlayGame
 * hands out the aircraft's target before the countdown; the timer, items and missiles start only
 * in OnGamePlayInitComplete, which ShowInGame passes to the in-game screen as a callback. A
 * missing player, missile manager or background manager is tolerated and its step skipped.
 */
#include "modes/GameMode.h"

#include "UIManagement/UIManager.h"
#include "background/BackgroundManager.h"
#include "core/CustomEvent.h"
#include "core/GameManager.h"
#include "core/LifecycleServices.h"
#include "core/RunSeed.h"
#include "modes/DailyChallenge.h"
#include "core/UpdateManager.h"
#include "flight/Player.h"
#include "flight/PlayerSkin.h"
#include "missiles/MissileManager.h"
#include "ui/InGameParameter.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

GameMode::~GameMode() = default;

void GameMode::OnUpdate() { LifecycleServices::Get().goalsOnUpdate(); }

void GameMode::Start() {
  // GetTimer returns null before this point and again after OnDestroy.
  timer = std::make_unique<Timer>();
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->AddUpdatable(this);
    registered = true;
  }
}

void GameMode::OnDestroy() {
  // Undoes the registration only if Start made it. The manager is looked up again because it may
  // already be gone when the scene is torn down.
  if (registered) {
    if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
    registered = false;
  }
  timer.reset();
}

void GameMode::BeginRunStream() {
  RunSeed::BeginRun();
  // Clears the day a previous daily run may have left, so this run does not count as a daily one.
  DailyChallenge::SetRunDay(0);
}

void GameMode::PlayGame(Player* player) {
  LifecycleServices& s = LifecycleServices::Get();
  s.tutorialInit();
  s.goalsInit();
  engine::Transform* target = player ? player->GetPlacement() : nullptr;
  // Built over the countdown: no played frame builds the aircraft's turns or the explosions.
  if (PlayerSkin* skin = player ? player->GetSkin() : nullptr) skin->PrepareDrawing();
  if (missileManager) missileManager->PrepareDrawing();
  if (missileManager) missileManager->SetMissileTarget(target);
  s.itemsSetTarget(target);
  if (backgroundManager && target) backgroundManager->Init(target);
  // Has to be the last step: without an in-game screen the callback runs inside this call, and
  // play begins with the targets set above.
  ShowInGame(&GameMode::OnGamePlayInitComplete);
}

void GameMode::ShowInGame(void (GameMode::*onCountDownComplete)()) {
  // Holds a handle because the mode may be destroyed during the countdown. Calling through the
  // member pointer is still a virtual call, so a subclass's override runs.
  auto callback = [handle = engine::Handle<GameMode>(this), onCountDownComplete] {
    if (GameMode* mode = handle.Get()) (mode->*onCountDownComplete)();
  };
  if (!UIManager::GetScreenByName("InGame")) {
    // No in-game screen in the scene (headless runs, tests): nobody runs a countdown, so play
    // goes on at once rather than waiting for ever.
    UIManager::Show("InGame");
    callback();
    return;
  }
  UIManager::Show("InGame", std::make_shared<InGameParameter>(this, std::move(callback)));
}

void GameMode::OnGamePlayInitComplete() {
  if (timer) timer->Resume();
  LifecycleServices::Get().itemsInit();
  if (missileManager) missileManager->Init();
  // Set before PLAY goes out, so a listener that asks IsPlaying gets true.
  playing = true;
  EventManager::Dispatch(CustomEvent::PLAY, this);
}

void GameMode::OnContinue() {
  EventManager::Dispatch(CustomEvent::CONTINUE_PLAYING, this);
  if (missileManager) {
    missileManager->DisableMissileCreation(false);
    missileManager->DestroyMissiles(true);
  }
  ShowInGame(&GameMode::OnContinueGameComplete);
}

void GameMode::OnContinueGameComplete() {
  if (missileManager) missileManager->EnableMissileCreation();
  LifecycleServices::Get().itemsOnContinueGameComplete();
  if (GameManager* gm = GameManager::GetInstance()) gm->OnContinueComplete();
}

// Only clears the state of the last run; the next one begins with PlayGame.
void GameMode::Restart() {
  LifecycleServices::Get().tutorialStop();
  if (timer) timer->Restart();
  if (backgroundManager) backgroundManager->Clear();
  if (missileManager) missileManager->Restart();
  LifecycleServices::Get().itemsClear();
  LifecycleServices::Get().goalsReset();
}

void GameMode::OnGameOver() {
  playing = false;
  LifecycleServices::Get().goalsPrepareToClaim();
}

}  // namespace tarvik
