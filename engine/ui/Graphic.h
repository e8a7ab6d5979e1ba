#pragma once
// Base of everything the canvas draws (images, texts). A graphic is a raycast target unless told
// otherwise; its drawn colour is its own colour times the tint of the widget state (Selectable)
// times the alpha of the canvas groups above it.
#include "engine/Behaviour.h"
#include "engine/IAlphaTarget.h"
#include "engine/Math.h"

namespace engine::render {
class RenderContext;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour, public IAlphaTarget {
 public:
  Graphic() = default;

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; OnColorChanged(); }
  float GetAlpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Set by a Selectable's colour transition.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  // Colour, tint and group alpha together.
  Color FinalColor() const;
  // Drawn and hit only while active, enabled and not faded out by a group to nothing.
  bool IsDrawn() const;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Draws in screen pixels; `canvasToScreen` is the canvas's scale factor.
  virtual void Draw(render::RenderContext& /*context*/, float /*canvasToScreen*/) {}

 protected:
  // Texts re-rasterise on colour changes; alpha is applied when drawing.
  virtual void OnColorChanged() {}

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
