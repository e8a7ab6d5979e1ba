/*
 * Moves a content rectangle behind a viewport and reports where it stands. Drag, wheel, gamepad
 * and the normalised setters all end in MoveContent, which shifts the content's anchored position,
 * lets Clamp pull it back to the viewport's edges and fires onValueChanged if the position
 * changed. The bounds are worked out afresh on each use, so nothing needs refreshing when the
 * content is resized.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
  if (viewport_) return viewport_.Get();
  return gameObject()->GetComponent<RectTransform>();
}

float ScrollRect::canvasScale() const {
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.0f;
}

bool ScrollRect::ContentBounds(Bounds& out) const {
  // Through the transforms between the content and the viewport, not through the canvas: while a
  // popup scales in from nothing, the way back from the canvas divides by (nearly) zero.
  RectTransform* vp = viewport();
  Affine2D m;
  bool below = false;
  for (RectTransform* rt = content_.Get(); rt; rt = rt->parentRect()) {
    if (rt == vp) {
      below = true;
      break;
    }
    // Each parent's step goes on the left, as it applies after the ones below it. The viewport's
    // own placement is left out, which makes the result viewport space.
    m = rt->localToParent() * m;
  }
  if (!below) {
    Affine2D fromCanvas;
    if (!vp->localToCanvas().Inverse(fromCanvas)) return false;
    m = fromCanvas * content_->localToCanvas();
  }
  Rect r = content_->rect();
  const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
  // Seeded from a corner rather than zero, since the content may lie wholly to one side of the
  // origin.
  out = {corners[0], corners[0]};
  for (const Vector2& p : corners) {
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return true;
}

float ScrollRect::horizontalNormalizedPosition() const {
  Bounds c;
  if (!content_ || !viewport() || !ContentBounds(c)) return 0.0f;
  Rect v = viewport()->rect();
  float range = (c.max.x - c.min.x) - v.width;
  if (range <= 0.0f) return 0.0f;
  // A view from -50 to 50 over content starting at -80 and 300 wide has a range of 200 and reads
  // (-50 + 80) / 200 = 0.15.
  return Mathf::Clamp01((v.x - c.min.x) / range);
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds c;
  if (!content_ || !viewport() || !ContentBounds(c)) return 0.0f;
  Rect v = viewport()->rect();
  float range = (c.max.y - c.min.y) - v.height;
  if (range <= 0.0f) return 1.0f;  // everything fits: shown from the top
  return Mathf::Clamp01((v.y - c.min.y) / range);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
  Bounds c;
  if (!content_ || !viewport() || !ContentBounds(c)) return;
  Rect v = viewport()->rect();
  float range = std::max(0.0f, (c.max.x - c.min.x) - v.width);
  float target = v.x - Mathf::Clamp01(n) * range;
  MoveContent({target - c.min.x, 0.0f});
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
  Bounds c;
  if (!content_ || !viewport() || !ContentBounds(c)) return;
  Rect v = viewport()->rect();
  float range = std::max(0.0f, (c.max.y - c.min.y) - v.height);
  float target = v.y - Mathf::Clamp01(n) * range;
  MoveContent({0.0f, target - c.min.y});
}

void ScrollRect::MoveContent(Vector2 delta) {
  if (!content_) return;
  if (!horizontal_) delta.x = 0.0f;
  if (!vertical_) delta.y = 0.0f;
  if (delta == Vector2{}) return;
  Vector2 before{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  // The content is a child of the viewport: viewport space is its parent's space.
  content_->SetAnchoredPosition(content_->anchoredPosition() + delta);
  // Clamped before the position is read again, so listeners get the settled value and pushing
  // against an end fires nothing.
  Clamp();
  Vector2 after{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::Clamp() {
  Bounds c;
  if (!ContentBounds(c)) return;
  Rect v = viewport()->rect();
  Vector2 fix{};
  float w = c.max.x - c.min.x, h = c.max.y - c.min.y;
  // Content larger than the view can leave a gap on one side at most, so the two tests never both
  // apply: content at -40..260 in a view of -50..50 moves by -10.
  if (w > v.width) {
    if (c.min.x > v.x) fix.x = v.x - c.min.x;
    if (c.max.x < v.xMax()) fix.x = v.xMax() - c.max.x;
  } else {
    fix.x = v.x - c.min.x;  // smaller than the view: pinned to the left
  }
  if (h > v.height) {
    if (c.min.y > v.y) fix.y = v.y - c.min.y;
    if (c.max.y < v.yMax()) fix.y = v.yMax() - c.max.y;
  } else {
    fix.y = v.yMax() - c.max.y;  // pinned to the top
  }
  if (!horizontal_) fix.x = 0.0f;
  if (!vertical_) fix.y = 0.0f;
  if (fix != Vector2{}) content_->SetAnchoredPosition(content_->anchoredPosition() + fix);
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*data*/) {}

// A drag of 30 at a canvas scale of 2 moves the content 15 units.
void ScrollRect::OnDrag(const PointerEventData& data) { MoveContent(data.delta / canvasScale()); }

void ScrollRect::OnScroll(const PointerEventData& data) {
  // Wheel away from the player shows what is above (or to the left).
  float d = data.scrollDelta * scrollSensitivity_;
  // Vertical wins when both axes are on; the wheel moves sideways only with vertical scrolling
  // off.
  if (vertical_) {
    MoveContent({0.0f, -d});
  } else {
    MoveContent({d, 0.0f});
  }
}

void ScrollRect::Update() {
  if (!content_ || gamepadSpeed_ <= 0.0f) return;
  float dir = 0.0f;
  if (Input::GetKey(KeyCode::GamepadDpadUp)) dir += 1.0f;
  if (Input::GetKey(KeyCode::GamepadDpadDown)) dir -= 1.0f;
  Vector2 stick = Input::gamepadStick();
  float amount = (vertical_ ? dir + stick.y : (Input::GetKey(KeyCode::GamepadDpadLeft) ? 1.0f : 0.0f) -
                                                  (Input::GetKey(KeyCode::GamepadDpadRight) ? 1.0f : 0.0f) - stick.x);
  if (amount == 0.0f) return;
  // D-pad and stick add up but are capped at full speed, and unscaled time keeps the view
  // scrolling while the game's time is stopped. At 1200 units per second, a frame of 1/60 s moves
  // 20.
  float d = Mathf::Clamp(amount, -1.0f, 1.0f) * gamepadSpeed_ * Time::unscaledDeltaTime();
  if (vertical_) {
    MoveContent({0.0f, -d});
  } else {
    MoveContent({d, 0.0f});
  }
}

}  // namespace engine::ui
