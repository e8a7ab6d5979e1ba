/*
 * Turns anchors, pivot, size delta and the Transform's position, rotation and scale into
 * rectangles and canvas-space matrices. Sizes flow down from the root: rect() asks the nearest
 * ancestor rectangle for its own, recursively, and localToCanvas() chains the matrices the same
 * way. Nothing is cached here, so a change shows at the next query and each query costs a walk up
 * the tree. Hit tests go the other way, through the inverse matrix.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::ui {

// Leaves `out` untouched on failure. `out` must not be this same object, since its fields are
// written while a, tx and ty are still to be read.
bool Affine2D::Inverse(Affine2D& out) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Vector2 RectTransform::anchoredPosition() const { return transform()->localPosition(); }

void RectTransform::SetAnchoredPosition(Vector2 v) { transform()->SetLocalPosition(v); }

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  SetAnchoredPosition({});
  sizeDelta_ = {};
}

// Ancestors without a RectTransform are skipped, so their position, rotation and scale never enter
// the canvas matrix.
RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
  }
  return nullptr;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = parentRect();
  Rect pr = parent ? parent->rect() : Rect{};
  if (axis == Axis::Horizontal) {
    // Inverts the sum in rect(): with a parent 1000 wide and anchors 0 to 1, asking for 900 stores
    // -100.
    sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  }
}

Rect RectTransform::rect() const {
  RectTransform* parent = parentRect();
  Rect pr = parent ? parent->rect() : Rect{};
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  // The pivot is the local origin: width 200 with pivot 0.25 spans -50 to 150.
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::localPivotPosition() const {
  RectTransform* parent = parentRect();
  Rect pr = parent ? parent->rect() : Rect{};
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  Vector2 ap = anchoredPosition();
  // pr.x is the parent's left edge measured from its pivot, so the result is in the parent's local
  // space.
  return {pr.x + pr.width * ax + ap.x, pr.y + pr.height * ay + ap.y};
}

Affine2D RectTransform::localToParent() const {
  Vector2 p = localPivotPosition();
  const Transform* t = transform();
  float rad = t->localRotation() * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Vector2 s = t->localScale();
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Affine2D RectTransform::localToCanvas() const {
  Affine2D local = localToParent();
  RectTransform* parent = parentRect();
  return parent ? parent->localToCanvas() * local : local;
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2D m = localToCanvas();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.y});
}

// Axis-aligned bounds, so a turned rectangle yields a larger box.
Rect RectTransform::canvasRect() const {
  Vector2 c[4];
  GetCanvasCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
  Affine2D inv;
  // A far-off point stands in for "no inverse".
  if (!localToCanvas().Inverse(inv)) return {1e30f, 1e30f};
  return inv.Apply(canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
  Affine2D inv;
  if (!localToCanvas().Inverse(inv)) return false;  // scaled to nothing: cannot be hit
  Vector2 p = inv.Apply(canvasPoint);
  Rect r = rect();
  // Edges count as inside on all four sides, unlike Rect::Contains.
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

}  // namespace engine::ui
