#pragma once
// A value between a minimum and a maximum shown by a fill rectangle and a handle, set by pressing
// or dragging along it (when interactable) or from code.
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); onValueChanged fires when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v) { min_ = v; SetValue(value_); }
  void SetMaxValue(float v) { max_ = v; SetValue(value_); }
  void SetWholeNumbers(bool on) { whole_ = on; SetValue(value_); }
  void SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
  void SetFillRect(RectTransform* r) { fill_ = r; UpdateVisuals(); }
  void SetHandleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }

  Signal<float> onValueChanged;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  float Normalize(float v) const;
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float value_ = 0.0f;
  float min_ = 0.0f, max_ = 1.0f;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Handle<RectTransform> fill_, handle_;
};

}  // namespace engine::ui
