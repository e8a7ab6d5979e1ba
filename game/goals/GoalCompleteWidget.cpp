/*
 * Runs a banner through two chained tweens: Show() drops it from START_Y to SHOWN_Y, and the
 * drop's completion pops the check and calls Hide(), which waits, shrinks the content and ends in
 * InstantHide(). The drop moves the widget's own object while the shrink scales its content child,
 * so the two are cancelled separately. moveTween holds the id of the running drop, or -1, and
 * Hide() refuses to start while that drop is still moving.
 */
#include "goals/GoalCompleteWidget.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "goals/Goal.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

// Both Init() and Show() call this; a live content handle marks the parts as already built.
void GoalCompleteWidget::Build() {
  if (content) return;
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  RectTransform* c = ui::Fill(self->transform(), "Content");
  content = c;
  ui::AddImage(c, "ui/panel")->SetRaycastTarget(false);
  descriptionText = ui::Label(c->transform(), "DescriptionText", {0.5f, 0.5f}, {60, 0}, {700, 120}, 44, ui::INK, true);
  RectTransform* check = ui::Node(c->transform(), "CheckIcon", {0, 0.5f}, {85, 0}, {110, 110});
  ui::AddImage(check, "icon/check")->SetRaycastTarget(false);
  checkIcon = check;
}

bool GoalCompleteWidget::IsVisible() const { return gameObject()->activeSelf(); }

void GoalCompleteWidget::Init() {
  Build();
  InstantHide();
}

void GoalCompleteWidget::InstantHide() {
  Tween::Cancel(gameObject());
  moveTween = -1;
  if (RectTransform* c = content.Get()) {
    Tween::Cancel(c->gameObject());
    c->transform()->SetLocalScale(1.0f);
  }
  gameObject()->SetActive(false);
}

void GoalCompleteWidget::Show(Goal* goal) {
  Build();
  Tween::Cancel(gameObject());
  gameObject()->SetActive(true);
  RectTransform* check = checkIcon.Get();
  if (check) check->gameObject()->SetActive(false);
  if (engine::ui::Text* t = descriptionText.Get()) t->SetText(goal ? goal->GetDescription() : std::string());
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  engine::Vector2 at = self->anchoredPosition();
  self->SetAnchoredPosition({at.x, START_Y});
  RectTransform* c = content.Get();
  if (c) {
    // A Show() that interrupts the shrink must stop it here, or its completion would deactivate
    // the banner that has just reappeared.
    Tween::Cancel(c->gameObject());
    c->transform()->SetLocalScale(1.0f);
  }
  engine::Handle<GoalCompleteWidget> handle(this);
  // The constants are anchored positions but the tween takes a local one, so only their difference
  // is used: -85 - 80 = -165 from the starting height.
  const float drop = SHOWN_Y - START_Y;
  moveTween = Tween::MoveLocalY(gameObject(), self->transform()->localPosition().y + drop, 0.35f)
                  .SetEase(engine::Ease::OutQuad)
                  .SetOnComplete([handle] {
                    GoalCompleteWidget* w = handle.Get();
                    if (!w) return;
                    // Hide() gives up while moveTween names a running tween, so the id is cleared
                    // before the call below.
                    w->moveTween = -1;
                    if (RectTransform* ch = w->checkIcon.Get()) {
                      ch->gameObject()->SetActive(true);
                      Tween::Scale(ch->gameObject(), 1.0f, 0.5f).SetFrom(engine::Vector2{2, 2}).SetEase(engine::Ease::OutBack);
                    }
                    w->Hide();
                  })
                  .id();
}

void GoalCompleteWidget::Hide() {
  if (moveTween >= 0 && Tween::IsTweening(moveTween)) return;
  RectTransform* c = content.Get();
  if (!c) return;
  Tween::Cancel(c->gameObject());
  engine::Handle<GoalCompleteWidget> handle(this);
  Tween::Scale(c->gameObject(), 0.0f, 0.35f)
      .SetFrom(engine::Vector2{1, 1})
      .SetDelay(2.0f)
      .SetEase(engine::Ease::InBack)
      .SetOnComplete([handle] {
        if (GoalCompleteWidget* w = handle.Get()) w->InstantHide();
      });
}

}  // namespace tarvik
