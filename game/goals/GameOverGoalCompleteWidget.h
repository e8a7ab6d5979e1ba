#pragma once
// The game-over panel that pays the run's completed goals: each goal in turn scales in, is paid
// as it finishes its entry (coins fly to the screen's coin counter), slides out 1.65 s later and
// the next one comes; after the last the panel closes. Its close button pays whatever is left at
// once, and so does the panel being taken away with its screen.
#include <functional>
#include <vector>

#include "goals/GoalReward.h"
#include "goals/GoalWidget.h"

namespace tarvik {

class GameOverGoalCompleteWidget : public GoalWidget {
 public:
  static constexpr int MaxGoalsToShowSimultaneously = 1;
  static constexpr float RefreshGoalsDelay = 1.65f;

  void Build() override;
  void Show() override;
  // The panel over given goals without paying them (pictures of the screen).
  void ShowPreview(std::vector<Goal*> previewGoals);
  bool IsPreview() const { return preview; }
  float GetRefreshDelay() const override { return RefreshGoalsDelay; }
  void CreateGoalItems() override;
  bool IsShowingGoals() const override { return !goalItems.empty(); }
  int GetGoalsToShowCount() const override { return 1; }
  void OnRemoveGoal(Goal*) override {}
  void OnHideGoalComplete() override;
  bool HasGoal() const override;

  // Pays every goal of the panel not yet paid, plays one feedback for the total, hides the panel.
  void OnCloseButtonClick();
  // Pays what is left without any show (the screen goes away under the panel).
  int PayRemaining();
  // Coin particles from `origin` to the screen's coin counter, and the coin sound.
  void PlayRewardFeedback(const engine::ui::RectTransform* origin, int amount, GoalRewardType type);

  // Where the coins fly: the coin icon of the game-over screen's currency display.
  std::function<const engine::ui::RectTransform*()> coinTarget;

  void OnDisable() override;
  const std::vector<Goal*>& GetGoals() const { return goals; }

 protected:
  GoalItem* MakeGoalItem() override;

 private:
  std::vector<Goal*> goals;
  size_t currentGoalIndex = 0;
  bool preview = false;
};

}  // namespace tarvik
