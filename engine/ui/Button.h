#pragma once
// A clickable widget. onClick fires for every press released over the button (one per finger);
// onPointerEnter fires when the first pointer comes over it and onPointerExit when the last leaves,
// so a control held by two fingers stays held until both lift. A button that is not interactable
// fires nothing, except the exit that matches an enter already sent.
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  Signal<> onPointerEnter;
  Signal<> onPointerExit;

  void OnPointerClick(const PointerEventData& data) override;
  // Clicks as if pressed (keyboard or gamepad confirm).
  void Press();
  bool isHeld() const { return enterSent_; }

 protected:
  void OnHoverChanged(bool hovered) override;

 private:
  bool enterSent_ = false;
};

}  // namespace engine::ui
