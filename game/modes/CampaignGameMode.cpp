#include "modes/CampaignGameMode.h"

#include <memory>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "core/PauseManager.h"
#include "economy/WalletManager.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "flight/Player.h"
#include "goals/GoalManager.h"
#include "missiles/MissileLauncher.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"
#include "modes/campaign/Mission.h"
#include "modes/campaign/MissionObjective.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "persistence/PrefsManager.h"
#include "ui/EndGameParameter.h"
#include "ui/ScreenNames.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

CampaignGameMode::~CampaignGameMode() = default;

void CampaignGameMode::OnDestroy() {
  engine::Tween::Cancel(victoryTween);
  StopObservingMission();
  GameMode::OnDestroy();
}

Mission* CampaignGameMode::GetSelectedMission() {
  WorldManager* worlds = WorldManager::GetInstance();
  if (!worlds) return nullptr;
  worlds->Init();
  World* world = worlds->GetCurrentWorld();
  return world ? world->GetCurrentMission() : nullptr;
}

void CampaignGameMode::PlayGame(Player* newPlayer) {
  player = newPlayer;
  victoryPending = false;
  stars = 0;
  missionTime = 0.0f;
  paidReward = 0;
  mission = GetSelectedMission();
  ScoreManager::SetRecording(false);
  GameMode::PlayGame(newPlayer);
}

void CampaignGameMode::OnGamePlayInitComplete() {
  GameMode::OnGamePlayInitComplete();
  Mission* m = mission.Get();
  if (!m) {
    // No world holds a mission: the run has nothing to fly to, so it ends as a defeat.
    engine::Log::Warning("[CampaignGameMode]: {OnGamePlayInitComplete} Nenhuma missão disponível.");
    if (GameManager* gm = GameManager::GetInstance()) gm->OnGamePlayComplete(false);
    return;
  }
  if (missileManager) missileManager->SetDifficultyLevel(static_cast<int>(m->GetDifficultyLevel()));
  m->AddMissionCompleteObserver(this);
  observing = true;
  // The aircraft has flown on through the countdown: the mission is laid out ahead of where it
  // is now, the way it heads.
  if (player) {
    m->transform()->SetPosition(player->GetPosition());
    m->transform()->SetRotation(player->GetHeading());
  }
  m->Play();
}

void CampaignGameMode::OnMissionComplete() {
  Mission* m = mission.Get();
  if (!m || !playing || victoryPending) return;
  victoryPending = true;
  // The result is taken now, while the mission still reads as complete and before the message
  // plays: the seconds of the message are not the player's.
  missionTime = timer ? timer->GetElapsedTime() : 0.0f;
  if (timer) timer->Pause();
  stars = m->GetStars(missionTime);
  // Nothing may hit the aircraft while the message plays.
  if (missileManager) {
    missileManager->DisableMissileCreation(false);
    missileManager->DestroyMissiles(false);
  }
  PauseManager::SetPauseEnabled(false);
  auto finish = [handle = engine::Handle<CampaignGameMode>(this)] {
    CampaignGameMode* self = handle.Get();
    if (!self || !self->victoryPending) return;
    self->victoryTween = -1;
    if (GameManager* gm = GameManager::GetInstance()) {
      gm->OnGamePlayComplete(true);
    } else {
      self->OnVictory();
    }
  };
  engine::TweenHandle wait = engine::Tween::Value(gameObject(), 0.0f, 1.0f, COMPLETED_MESSAGE_DURATION);
  if (!wait.valid()) {
    finish();
    return;
  }
  victoryTween = wait.SetOnComplete(finish).id();
}

void CampaignGameMode::OnContinue() {
  GameMode::OnContinue();
  // The continue clears the sky of missiles, the mission's launchers' ones too: the player comes
  // back to the countdown, not to a missile already at the aircraft.
  if (Mission* m = mission.Get()) {
    for (MissionObjective* o : m->objectives) {
      for (Obstacle* h : o->obstacles) {
        if (auto* launcher = dynamic_cast<MissileLauncher*>(h)) launcher->OnObjectiveRestart();
      }
    }
  }
}

void CampaignGameMode::OnVictory() {
  GameMode::OnVictory();
  victoryPending = false;
  PauseManager::SetPauseEnabled(true);
  Mission* m = mission.Get();
  if (m && m->GetParentWorld()) {
    const int worldId = m->GetParentWorld()->GetId();
    const int number = m->GetMissionNumber();
    // The first win pays: before it the stored best is 0.
    if (stars > 0 && PrefsManager::GetStars(worldId, number) == 0) {
      paidReward = m->GetSoftCurrencyRewards();
      if (paidReward > 0) WalletManager::Add(Currency::SOFT_CURRENCY, paidReward);
    }
    PrefsManager::SaveStars(worldId, number, stars);
  }
  OnGamePlayEnd(true);
  engine::Log::Info("<color=green>Missão concluída!</color>");
}

void CampaignGameMode::OnFail() {
  GameMode::OnFail();
  engine::Tween::Cancel(victoryTween);
  victoryTween = -1;
  victoryPending = false;
  stars = 0;
  missionTime = timer ? timer->GetElapsedTime() : 0.0f;
  OnGamePlayEnd(false);
  engine::Log::Info("<color=red>Falhou na Missão.</color>");
}

void CampaignGameMode::OnGamePlayEnd(bool victory) {
  Mission* m = mission.Get();
  std::vector<MissionReward> rewards = m ? m->GetRewards() : std::vector<MissionReward>{};
  auto parameter = std::make_shared<EndGameParameter>(victory, victory ? stars : 0, std::move(rewards));
  if (m) {
    parameter->missionNumber = m->GetMissionNumber();
    if (World* w = m->GetParentWorld()) parameter->worldName = w->GetName();
  }
  parameter->missionTime = missionTime;
  parameter->rewardsPaid = paidReward > 0;
  // The campaign has no claim panel: goals completed in the mission are paid here and listed on
  // the end screen.
  if (GoalManager* goals = GoalManager::GetInstance()) parameter->goalCoins = goals->PayUnpaidGoals();
  StopObservingMission();
  if (m) m->Restart();
  if (!UIManager::GetScreenByName(ScreenNames::END_GAME)) {
    // Without the end screen the run would end on the in-game screen with no way on.
    engine::Log::Warning("[CampaignGameMode]: {OnGamePlayEnd} Tela EndGame nao encontrada. Voltando ao menu.");
    UIManager::Show(ScreenNames::MENU);
    return;
  }
  UIManager::Show(ScreenNames::END_GAME, parameter);
}

void CampaignGameMode::Restart() {
  GameMode::Restart();
  engine::Tween::Cancel(victoryTween);
  victoryTween = -1;
  if (victoryPending) PauseManager::SetPauseEnabled(true);
  victoryPending = false;
  StopObservingMission();
  // A run that ended any other way (the menu from the pause popup) leaves no mission in the sky.
  if (Mission* m = mission.Get()) m->Restart();
  ScoreManager::SetRecording(true);
}

void CampaignGameMode::StopObservingMission() {
  if (!observing) return;
  observing = false;
  if (Mission* m = mission.Get()) m->RemoveMissionCompleteObserver(this);
}

}  // namespace tarvik
