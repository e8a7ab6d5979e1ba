#pragma once
// The endless mode: the score raises the level and the level sets the missiles' difficulty, for
// every run (window, headless and autopilot alike). A defeat shows "GameOver" with the score
// turned into coins and tries to send the score to the leaderboard.
#include <memory>

#include "core/LifecycleServices.h"
#include "missiles/ILevelObserver.h"
#include "missiles/LevelManager.h"
#include "modes/GameMode.h"

namespace tarvik {

class GameOverParameter;

class SurvivalGameMode : public GameMode, public ILevelObserver, public ISocialLoginObserver {
 public:
  SurvivalGameMode() : GameMode(GameModeType::SURVIVAL) {}
  ~SurvivalGameMode() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayGame(Player* player) override;
  void Restart() override;
  void OnPause() override {}
  void OnUnpause() override {}
  void OnContinue() override;
  void OnFail() override;
  void OnVictory() override;

  void OnLevelChange(int level) override;
  void OnSocialLoginComplete() override;
  void OnSocialLoginFail() override;
  void OnSocialLoginUnavailable() override;

  LevelManager* GetLevelManager() { return levelManager.get(); }

 protected:
  explicit SurvivalGameMode(GameModeType type) : GameMode(type) {}
  // The game-over screen's argument for the run that just ended.
  virtual std::shared_ptr<GameOverParameter> MakeGameOverParameter();
  // The logged-in player's run goes to the service (the classic score board only for survival).
  virtual void SendRun();

 private:
  std::unique_ptr<LevelManager> levelManager;
  bool scoreObserved = false;
};

}  // namespace tarvik
