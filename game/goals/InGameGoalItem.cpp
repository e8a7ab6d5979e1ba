/*
 * Adds a progress bar, a count and a check icon to the base goal row. Build creates the parts
 * once, Init fills them from the goal, and PlaceForLanguage mirrors them for the reading
 * direction. Show hides the check, and OnShowAnimationComplete brings it back for a completed
 * goal, so it appears after the row has come in.
 */
#include "goals/InGameGoalItem.h"

#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "goals/Goal.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

std::string InGameGoalItem::ProgressText(float current, float total) {
  return engine::NumberFormat::Decimal(current) + "/" + engine::NumberFormat::Decimal(total);
}

void InGameGoalItem::Build() {
  // Existing content means the row is already built; going on would add a second bar, count and
  // check.
  if (content) return;
  GoalItem::Build();
  engine::Transform* t = content->transform();
  // PlaceForLanguage looks for the names "ProgressBar", "ProgressText" and "CheckIcon", so a
  // rename here must be made there too.
  RectTransform* bar = ui::Node(t, "ProgressBar", {0.5f, 0}, {-150, 48}, {480, 40});
  ui::AddImage(bar, "ui/progress/back")->SetRaycastTarget(false);
  RectTransform* fillArea = ui::Fill(bar->transform(), "FillArea", 0);
  RectTransform* fill = engine::ui::CreateUIObject("Fill", fillArea->transform());
  fill->Stretch();
  ui::AddImage(fill, "ui/progress/fill")->SetRaycastTarget(false);
  auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
  // The slider serves as a display: the player cannot drag it, and it has no state transition.
  slider->SetInteractable(false);
  slider->SetTransition(engine::ui::Selectable::Transition::None);
  slider->SetFillRect(fill);
  progressBar = slider;
  progressText = ui::Label(t, "ProgressText", {0.5f, 0}, {215, 48}, {230, 56}, 40, ui::INK, true);
  RectTransform* check = ui::Node(t, "CheckIcon", {0, 1}, {40, -30}, {110, 110});
  ui::AddImage(check, "icon/check")->SetRaycastTarget(false);
  checkIcon = check;
}

void InGameGoalItem::PlaceForLanguage() {
  GoalItem::PlaceForLanguage();
  // The bar fills from the side a line starts; its count and the check trade sides with it.
  if (RectTransform* c = content.Get()) ui::MirrorForLanguage(c->transform(), {"ProgressBar", "ProgressText", "CheckIcon"});
  if (engine::ui::Slider* s = progressBar.Get()) {
    s->SetDirection(ui::RightToLeft() ? engine::ui::Slider::Direction::RightToLeft : engine::ui::Slider::Direction::LeftToRight);
  }
}

void InGameGoalItem::Init(GoalWidget* widget, Goal* g) {
  GoalItem::Init(widget, g);
  // Without a goal the bar and the count keep what they had.
  if (!goal) return;
  const float total = goal->GetTotalAmount(), current = goal->GetCurrentAmount();
  if (engine::ui::Slider* s = progressBar.Get()) {
    // The range goes in before the value, which is measured against it: 3 of 5 fills three fifths.
    s->SetMinValue(0.0f);
    s->SetMaxValue(total);
    s->SetValue(current);
  }
  if (engine::ui::Text* t = progressText.Get()) t->SetText(ProgressText(current, total));
}

void InGameGoalItem::Show(std::function<void()> onShowComplete) {
  if (RectTransform* c = checkIcon.Get()) c->gameObject()->SetActive(false);
  GoalItem::Show(std::move(onShowComplete));
}

void InGameGoalItem::OnShowAnimationComplete() {
  GoalItem::OnShowAnimationComplete();
  RectTransform* c = checkIcon.Get();
  if (!c || !goal || !goal->IsComplete()) return;
  c->gameObject()->SetActive(true);
  // Ends any earlier scaling of the check, so that two tweens do not drive the same scale.
  Tween::Cancel(c->gameObject());
  Tween::Scale(c->gameObject(), 1.0f, 0.5f).SetFrom(engine::Vector2{1.25f, 1.25f}).SetEase(engine::Ease::OutBack);
}

}  // namespace tarvik
