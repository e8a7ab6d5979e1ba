#pragma once
// The mission mode: plays the current world's current mission at the mission's difficulty. Winning
// lets the panel's "COMPLETED" message play before the end screen opens; the stars are kept at
// their best, and a mission's soft-currency reward is paid the first time it is won. Campaign
// runs leave the survival score, level and highscore alone.
#include "engine/Object.h"
#include "modes/GameMode.h"
#include "modes/campaign/IMissionCompleteObserver.h"

namespace tarvik {

class Mission;

class CampaignGameMode : public GameMode, public IMissionCompleteObserver {
 public:
  // How long the "COMPLETED" message plays before the end screen (seconds of play).
  static constexpr float COMPLETED_MESSAGE_DURATION = 1.6f;

  CampaignGameMode() : GameMode(GameModeType::CAMPAIGN) {}
  ~CampaignGameMode() override;

  void OnDestroy() override;

  void PlayGame(Player* player) override;
  void Restart() override;
  void OnPause() override {}
  void OnUnpause() override {}
  void OnContinue() override;
  void OnFail() override;
  void OnVictory() override;
  void OnGamePlayInitComplete() override;

  void OnMissionComplete() override;

  // The current world's current mission (the first of the first world until one is chosen).
  static Mission* GetSelectedMission();
  // The mission of the run in progress, or of the last one until the next starts.
  Mission* GetMission() const { return mission.Get(); }
  bool IsVictoryPending() const { return victoryPending; }
  int GetLastStars() const { return stars; }
  float GetLastMissionTime() const { return missionTime; }
  int GetLastPaidReward() const { return paidReward; }

 private:
  void OnGamePlayEnd(bool victory);
  void StopObservingMission();

  Player* player = nullptr;
  engine::Handle<Mission> mission;
  bool observing = false;
  bool victoryPending = false;
  int victoryTween = -1;
  int stars = 0;
  float missionTime = 0.0f;
  int paidReward = 0;
};

}  // namespace tarvik
