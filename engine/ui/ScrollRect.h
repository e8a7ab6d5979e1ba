#pragma once
// A scroll view: its content moves inside the viewport by drag, mouse wheel and gamepad (d-pad up
// and down, or the left stick), clamped to the content's ends. The normalised positions read 0 at
// the left and bottom ends, 1 at the right and top ends.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class ScrollRect : public Behaviour, public IDragHandler, public IScrollHandler {
 public:
  ScrollRect() : Behaviour(kEngineUpdate) {}

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  // Defaults to the scroll view's own rectangle.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { viewport_ = v; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  void SetVertical(bool on) { vertical_ = on; }
  // Canvas units per wheel step.
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
  // Canvas units per second at full gamepad deflection; 0 turns the gamepad off.
  void SetGamepadSpeed(float s) { gamepadSpeed_ = s; }

  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  Signal<Vector2> onValueChanged;

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;
  void Update() override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  // The content's bounds in the viewport's space; false when they cannot be known (the viewport
  // is not above the content and is scaled to nothing).
  bool ContentBounds(Bounds& out) const;
  void MoveContent(Vector2 delta);
  void Clamp();
  float canvasScale() const;

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  float scrollSensitivity_ = 60.0f;
  float gamepadSpeed_ = 1200.0f;
};

}  // namespace engine::ui
