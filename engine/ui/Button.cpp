/*
 * Sends pointer clicks and direct presses through the same check, and pairs each exit signal with
 * an enter that was really sent.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData& /*data*/) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnHoverChanged(bool hovered) {
  if (hovered) {
    if (!IsInteractable() || enterSent_) return;
    enterSent_ = true;
    onPointerEnter.Invoke();
  } else if (enterSent_) {
    enterSent_ = false;
    onPointerExit.Invoke();
  }
}

}  // namespace engine::ui
