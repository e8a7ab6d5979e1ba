#pragma once
// The survival counters of the in-game screen: the run's score with its icon, and the run time.
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missiles/IMissileScoreObserver.h"
#include "missiles/IScoreObserver.h"
#include "missiles/ITokenScoreObserver.h"
#include "ui/InGameGameModeContent.h"
#include "ui/LeaderboardWidgetManager.h"

namespace tarvik {

class InGameSurvivalContent : public InGameGameModeContent,
                              public IScoreObserver,
                              public ITokenScoreObserver,
                              public IMissileScoreObserver {
 public:
  ~InGameSurvivalContent() override;
  // Builds the counters under this object's rectangle.
  void Build();

  void Init() override;
  void Show(GameMode* gameMode) override;
  // Writes the score and the run time again in the player's digits (a change of language).
  void Relabel();
  void Hide() override;
  void Clear() override;

  void OnScoreChange(int score) override;
  void OnTokenScoreChange(int /*tokenScore*/) override {}
  void OnMissileScoreChange(int /*missileScore*/) override {}

  engine::Handle<engine::ui::Text> tokenScoreText;
  engine::Handle<engine::ui::RectTransform> tokenScoreIcon;
  GameMode* survivalGameMode = nullptr;
  // The rival card of the run.
  engine::Handle<LeaderboardWidgetManager> leaderboardWidgetManager;

  int GetPulseCount() const { return pulses; }

 private:
  void RemoveScoreObservers();
  int pulseTween = -1;
  int pulses = 0;
};

}  // namespace tarvik
