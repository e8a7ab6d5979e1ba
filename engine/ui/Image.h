#pragma once
// A sprite (or a plain colour when it has none) drawn over its rectangle: stretched, 9-sliced with
// the sprite's border, or filled horizontally, vertically or radially by fillAmount.
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
struct SpriteInfo;
}

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
  enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string id) { sprite_ = std::move(id); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // The triangles to draw, in the image's own space (positions) and the sprite's 0..1 space (uv).
  // `sprite` may be null (a plain coloured rectangle). Three indices per triangle.
  void BuildMesh(const render::SpriteInfo* sprite, std::vector<render::Vertex>& vertices,
                 std::vector<int>& indices) const;

  void Draw(render::RenderContext& context, float canvasToScreen) override;

 private:
  // Draws through RenderContext::DrawImage when the image is an upright rectangle (all but turned
  // images and radial fills); false when it must take the triangles.
  bool DrawAsRectangles(render::RenderContext& context, const render::SpriteInfo& sprite, const Affine2D& m, float canvasToScreen,
                        Color tint) const;

  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  std::vector<render::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::ui
