#pragma once
// A UI rectangle placed inside its parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of itself), an anchored position (pivot offset from the anchor reference point) and a
// size delta (size beyond the anchors' span). The GameObject hierarchy is the UI tree; rotation and
// scale come from the object's Transform. The anchored position is kept as the Transform's local
// position, so the tween facility's local moves (MoveLocal, MoveLocalX/Y) animate it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Display.h"

namespace engine::ui {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Returns false (and leaves `out` alone) for a degenerate matrix, e.g. scale 0.
  bool Inverse(Affine2D& out) const;
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Stretch over the whole parent (anchors 0..1, no size delta, centred).
  void Stretch();
  // Keeps the anchors and sets sizeDelta so that the rect has `size` along `axis`.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own space (origin at the pivot).
  Rect rect() const;
  Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // Where the pivot sits in the parent's space.
  Vector2 localPivotPosition() const;
  // Own space -> the parent rectangle's space (rotation, scale, placement).
  Affine2D localToParent() const;
  // Own space -> canvas space (canvas units, origin at the canvas's bottom left).
  Affine2D localToCanvas() const;
  // Corners in canvas space: bottom left, top left, top right, bottom right.
  void GetCanvasCorners(Vector2 out[4]) const;
  // Axis-aligned bounds of the corners in canvas space.
  Rect canvasRect() const;
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
  Vector2 CanvasToLocal(Vector2 canvasPoint) const;

  // The nearest RectTransform above this one, or null at the root of a UI tree.
  RectTransform* parentRect() const;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
