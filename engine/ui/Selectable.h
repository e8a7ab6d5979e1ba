#pragma once
// Base of the interactive widgets: the interactable switch (combined with the canvas groups above)
// and the colour tint of the widget's states on its target graphic. Pointers are counted one by one,
// so two fingers on one widget keep it pressed until both lift.
#include <cstdint>
#include <set>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Selectable() : Behaviour(kEngineLateUpdate) {}

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; ApplyState(); }
  // Own switch and every canvas group above.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; ApplyState(); }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; ApplyState(); }
  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; ApplyState(); }

  State state() const;
  // state() == State::Pressed, asking the canvas groups above only while a pointer is down on it.
  bool IsPressed() const { return !down_.empty() && IsInteractable(); }
  size_t pointersInside() const { return inside_.size(); }
  size_t pointersDown() const { return down_.size(); }

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override { ApplyState(); }
  void OnDisable() override;
  void LateUpdate() override { ApplyState(); }

 protected:
  // Called when the first pointer enters and when the last one leaves (or the widget goes away).
  virtual void OnHoverChanged(bool /*hovered*/) {}
  void ApplyState();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Handle<Graphic> target_;
  std::set<int64_t> inside_, down_;
};

}  // namespace engine::ui
