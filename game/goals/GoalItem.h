#pragma once
// One goal's row in a goal panel: its name, description and reward; it scales in when shown and
// slides out to the left when hidden, then removes itself.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class Goal;
class GoalWidget;

class GoalItem : public engine::Behaviour {
 public:
  static constexpr float SHOW_TIME = 0.35f;
  static constexpr float SHOW_DELAY_PER_ROW = 0.15f;
  static constexpr float HIDE_TIME = 0.35f;
  static constexpr float HIDE_X = -430.0f;
  static constexpr float WIDTH = 900.0f;
  static constexpr float HEIGHT = 250.0f;

  // Builds the row's content under its rectangle.
  virtual void Build();
  virtual void Init(GoalWidget* goalWidget, Goal* goal);
  // Places the card's parts for the player's language (on every Init).
  virtual void PlaceForLanguage();
  virtual void Show(std::function<void()> onShowComplete);
  virtual void Hide(std::function<void()> onHideComplete);

  Goal* GetGoal() const { return goal; }
  engine::ui::RectTransform* GetRewardIcon() const { return rewardIcon.Get(); }
  engine::ui::RectTransform* GetContent() const { return content.Get(); }
  engine::ui::Text* GetNameText() const { return nameText.Get(); }
  engine::ui::Text* GetDescriptionText() const { return descriptionText.Get(); }
  engine::ui::Text* GetRewardAmountText() const { return rewardAmountText.Get(); }

 protected:
  virtual void PlayShowAnimation();
  virtual void PlayHideAnimation();
  virtual void OnShowAnimationComplete();
  virtual void OnHideAnimationComplete();

  GoalWidget* goalWidget = nullptr;
  Goal* goal = nullptr;
  engine::Handle<engine::ui::RectTransform> content, rewardIcon;
  engine::Handle<engine::ui::Text> nameText, descriptionText, rewardAmountText;
  engine::Handle<engine::ui::Image> rewardIconImage;

 private:
  std::function<void()> onShowCompleteCallback, onHideCompleteCallback;
};

}  // namespace tarvik
