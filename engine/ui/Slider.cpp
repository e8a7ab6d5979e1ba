/*
 * Turns a pointer position or a value from code into one constrained number and mirrors it in the
 * anchors of the fill and handle. Every write of the value goes through Set, which constrains,
 * stores, moves the visuals and then notifies. Pointer input first becomes a fraction along the
 * track, flipped for the reversed directions, and is then scaled to the range.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float Slider::Constrain(float v) const {
  // The bounds may come in either order. NaN would slip through the comparisons of a clamp, so it
  // becomes the lower bound first.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

float Slider::Normalize(float v) const {
  // Equal bounds would divide by zero. Swapped bounds work: min 10, max 0 and value 7 give (7 -
  // 10) / (0 - 10) = 0.3.
  if (max_ == min_) return 0.0f;
  return Mathf::Clamp01((v - min_) / (max_ - min_));
}

float Slider::normalizedValue() const { return Normalize(value_); }

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(n)); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float c = Constrain(v);
  // Compared after constraining, so dragging on past an end notifies nobody. Listeners run last
  // and see the new value and visuals.
  bool changed = c != value_;
  value_ = c;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  if (RectTransform* f = fill_.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // With n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    float lo = reversed ? 1.0f - n : 0.0f, hi = reversed ? 1.0f : n;
    if (horizontal) {
      mn.x = lo;
      mx.x = hi;
    } else {
      mn.y = lo;
      mx.y = hi;
    }
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handle_.Get()) {
    float at = reversed ? 1.0f - n : n;
    if (horizontal) {
      h->SetAnchors({at, 0}, {at, 1});
    } else {
      h->SetAnchors({0, at}, {1, at});
    }
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent, so the parent's rectangle is the track to measure
  // against.
  if (fill_) area = fill_->parentRect();
  if (!area && handle_) area = handle_->parentRect();
  if (!area) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  Vector2 p = area->CanvasToLocal(canvas ? canvas->ScreenToCanvas(screen) : screen);
  Rect r = area->rect();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  float n = horizontal ? (r.width > 0 ? (p.x - r.x) / r.width : 0.0f) : (r.height > 0 ? (p.y - r.y) / r.height : 0.0f);
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine::ui
