#pragma once
// A goal row of the in-game panel and the pause popup: with its progress (bar and "3/5") and a
// check that pops in once the goal is complete.
#include "engine/ui/Slider.h"
#include "goals/GoalItem.h"

namespace tarvik {

class InGameGoalItem : public GoalItem {
 public:
  void Build() override;
  void Init(GoalWidget* goalWidget, Goal* goal) override;
  void PlaceForLanguage() override;
  void Show(std::function<void()> onShowComplete) override;
  // "812.57/3000", each side as the player's language writes numbers, at most two decimals.
  static std::string ProgressText(float current, float total);

  engine::ui::Text* GetProgressText() const { return progressText.Get(); }
  engine::ui::RectTransform* GetCheckIcon() const { return checkIcon.Get(); }
  engine::ui::Slider* GetProgressBar() const { return progressBar.Get(); }

 protected:
  void OnShowAnimationComplete() override;

 private:
  engine::Handle<engine::ui::Text> progressText;
  engine::Handle<engine::ui::RectTransform> checkIcon;
  engine::Handle<engine::ui::Slider> progressBar;
};

}  // namespace tarvik
