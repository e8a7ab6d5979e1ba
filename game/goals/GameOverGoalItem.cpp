/*
 * Pays a row's goal when its entry animation ends, then has the panel show it.
 */
#include "goals/GameOverGoalItem.h"

#include "goals/GameOverGoalCompleteWidget.h"
#include "goals/Goal.h"

namespace tarvik {

void GameOverGoalItem::OnShowAnimationComplete() {
  GoalItem::OnShowAnimationComplete();
  if (!goal || goal->IsRewardClaimed()) return;
  GoalReward* reward = goal->GetReward();
  auto* panel = dynamic_cast<GameOverGoalCompleteWidget*>(goalWidget);
  if (panel && panel->IsPreview()) return;
  // The claim does not depend on the panel; only the feedback does.
  goal->ClaimReward();
  if (panel && reward) {
    panel->PlayRewardFeedback(GetRewardIcon(), reward->GetAmount(), reward->GetRewardType());
  }
}

}  // namespace tarvik
