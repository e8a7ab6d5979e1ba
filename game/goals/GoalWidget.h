#pragma once
// The goal panel (before a run on the in-game screen, and in the pause popup): the current goal
// with its progress. A goal completed just before the panel opened shows with its check, then,
// shortly after the rows finished their entry, slides out and the next goal comes in.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "goals/GoalItem.h"

namespace tarvik {

class Goal;

class GoalWidget : public engine::Behaviour {
 public:
  static constexpr float RefreshGoalsDelay = 0.45f;

  GoalWidget() : engine::Behaviour(engine::kEngineUpdate) {}

  // Builds the panel's content (title banner, rows container) under its rectangle, once.
  virtual void Build();
  virtual void Show();
  // Scales out, hides, then calls back once.
  virtual void Hide(std::function<void()> onHideComplete);
  void InstantHide();
  void ShowGoals();
  bool IsVisible() const;

  virtual float GetRefreshDelay() const { return RefreshGoalsDelay; }
  virtual void CreateGoalItems();
  virtual bool IsShowingGoals() const;
  virtual void RefreshGoals();
  virtual void OnRemoveGoal(Goal* goal);
  virtual int GetGoalsToShowCount() const { return goalsToShowCount; }
  virtual void PlayShowAnimation();
  virtual void OnHideGoalComplete();
  virtual bool HasGoal() const;

  void Update() override;

  const std::vector<GoalItem*>& GetGoalItems() const { return goalItems; }
  engine::ui::RectTransform* GetContent() const { return content.Get(); }
  engine::ui::RectTransform* GetRowsContainer() const { return rowsContainer.Get(); }

 protected:
  // A new row under the rows container (the panel's row template).
  virtual GoalItem* MakeGoalItem();
  void AddGoalItem(Goal* goal);
  void DestroyGoalItems();

  std::vector<GoalItem*> goalItems;
  float showElapsedTime = 0.0f;
  int goalsAlreadyShownCount = 0;
  int goalsToShowCount = 0;
  bool refreshed = false;
  engine::Handle<engine::ui::RectTransform> content, bannerFlag, rowsContainer;
  engine::Handle<engine::ui::Text> titleText;

 private:
  std::function<void()> onHideCompleteCallback;
};

}  // namespace tarvik
