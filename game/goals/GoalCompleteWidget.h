#pragma once
// The toast shown during a run when a goal is completed: it drops in from the top with the goal's
// description, its check pops in, and it scales away two seconds later.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class Goal;

class GoalCompleteWidget : public engine::Behaviour {
 public:
  static constexpr float START_Y = 80.0f;
  static constexpr float SHOWN_Y = -85.0f;

  // Builds the banner under its rectangle (anchored at the top edge), once.
  void Build();
  void Init();
  void Show(Goal* goal);
  void InstantHide();
  bool IsVisible() const;
  engine::ui::Text* GetDescriptionText() const { return descriptionText.Get(); }
  engine::ui::RectTransform* GetCheckIcon() const { return checkIcon.Get(); }

 private:
  void Hide();

  engine::Handle<engine::ui::RectTransform> content, checkIcon;
  engine::Handle<engine::ui::Text> descriptionText;
  int moveTween = -1;
};

}  // namespace tarvik
