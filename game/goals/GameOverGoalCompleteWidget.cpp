/*
 * Shows the unclaimed goals one after another and makes sure their rewards are paid. Show or
 * ShowPreview fills the list, CreateGoalItems takes the next goal from it, and OnHideGoalComplete
 * goes on or closes the panel. Rows pay their own goal, while closing or disabling pays the rest;
 * the goal's claimed mark keeps these paths from paying twice. Preview mode turns payment off.
 */
#include "goals/GameOverGoalCompleteWidget.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "goals/GameOverGoalItem.h"
#include "goals/Goal.h"
#include "goals/GoalManager.h"
#include "services/AudioManager.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

void GameOverGoalCompleteWidget::Build() {
  // A second call would add another close button.
  if (content) return;
  GoalWidget::Build();
  engine::ui::Button* close = ui::CloseButton(content.Get(), [this] { OnCloseButtonClick(); });
  close->gameObject()->SetName("CloseButton");
}

void GameOverGoalCompleteWidget::Show() {
  GoalWidget::Show();
  // Cleared here because a panel used for a preview would otherwise go on refusing to pay.
  preview = false;
  currentGoalIndex = 0;
  GoalManager* manager = GoalManager::GetInstance();
  goals = manager ? manager->GetUnclaimedGoals() : std::vector<Goal*>{};
}

void GameOverGoalCompleteWidget::ShowPreview(std::vector<Goal*> previewGoals) {
  GoalWidget::Show();
  preview = true;
  currentGoalIndex = 0;
  goals = std::move(previewGoals);
}

GoalItem* GameOverGoalCompleteWidget::MakeGoalItem() {
  RectTransform* parent = rowsContainer.Get();
  RectTransform* row = ui::Fill(parent ? parent->transform() : transform(), "GoalItem");
  return row->gameObject()->AddComponent<GameOverGoalItem>();
}

// The index names the next goal to show, so with two goals this is already false while the second
// is on display.
bool GameOverGoalCompleteWidget::HasGoal() const { return !goals.empty() && currentGoalIndex < goals.size(); }

void GameOverGoalCompleteWidget::CreateGoalItems() {
  if (!HasGoal()) return;
  AddGoalItem(goals[currentGoalIndex++]);
}

void GameOverGoalCompleteWidget::OnHideGoalComplete() {
  if (HasGoal()) {
    GoalWidget::OnHideGoalComplete();
  } else {
    Hide(nullptr);
  }
}

int GameOverGoalCompleteWidget::PayRemaining() {
  int total = 0;
  if (preview) return 0;
  for (Goal* goal : goals) {
    // Rows may have paid some goals already: with 50 paid and 100 and 30 open, the total is 130,
    // and a repeated call gives 0.
    if (!goal || goal->IsRewardClaimed() || !goal->GetReward()) continue;
    total += goal->GetReward()->GetAmount();
    goal->ClaimReward();
  }
  return total;
}

void GameOverGoalCompleteWidget::OnCloseButtonClick() {
  // Paid before hiding, so an OnDisable that follows finds nothing left to pay without feedback.
  const int total = PayRemaining();
  if (total > 0) PlayRewardFeedback(content.Get(), total, GoalRewardType::SoftCurrency);
  Hide(nullptr);
}

void GameOverGoalCompleteWidget::OnDisable() {
  // Leaving the game-over screen before the panel finished must not leave coins behind.
  PayRemaining();
}

void GameOverGoalCompleteWidget::PlayRewardFeedback(const RectTransform* origin, int amount, GoalRewardType type) {
  if (type != GoalRewardType::SoftCurrency) {
    engine::Log::Warning("[GameOverGoalCompleteWidget]: {PlayRewardFeedback} O tipo de reward " +
                         GoalRewardTypeName(type) + " ainda NÃO é suportado para animações de feedback.");
    // Only the show is skipped; both callers have claimed the reward before asking for feedback.
    return;
  }
  ScreenServices::PlaySoftCurrency(origin, coinTarget ? coinTarget() : nullptr, amount);
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayCollectCoin();
}

}  // namespace tarvik
