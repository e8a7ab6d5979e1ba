/*
 * Tracks which pointers are over a control or pressed on it and tints its target graphic to match.
 * The pointer events update two sets of ids, and state() derives the state from them. ApplyState
 * writes the matching colour, so the handlers call it last, once the sets have changed.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  // The order ranks the states: a pointer that goes down and then leaves keeps the control Pressed
  // until its up event.
  if (!down_.empty()) return State::Pressed;
  if (!inside_.empty()) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = target_.Get();
  if (!g) return;
  if (transition_ == Transition::None) {
    g->SetTint(Color::White());
    return;
  }
  switch (state()) {
    case State::Normal: g->SetTint(colors_.normalColor); break;
    case State::Highlighted: g->SetTint(colors_.highlightedColor); break;
    case State::Pressed: g->SetTint(colors_.pressedColor); break;
    case State::Disabled: g->SetTint(colors_.disabledColor); break;
  }
}

void Selectable::Awake() {
  if (!target_) target_ = gameObject()->GetComponent<Graphic>();
  ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData& data) {
  bool was = !inside_.empty();
  inside_.insert(data.pointerId);
  // Reported for the first pointer only; a second one entering changes nothing for the hover hook.
  if (!was) OnHoverChanged(true);
  ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData& data) {
  bool was = !inside_.empty();
  inside_.erase(data.pointerId);
  if (was && inside_.empty()) OnHoverChanged(false);
  ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  down_.insert(data.pointerId);
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  down_.erase(data.pointerId);
  ApplyState();
}

void Selectable::OnDisable() {
  if (Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) canvas->eventSystem().Forget(gameObject());
  // Has to be read before the sets are cleared, or the end of the hover would go unreported.
  // Clearing them keeps a pointer whose up event never arrives from leaving the control Pressed.
  bool was = !inside_.empty();
  inside_.clear();
  down_.clear();
  if (was) OnHoverChanged(false);
  ApplyState();
}

}  // namespace engine::ui
