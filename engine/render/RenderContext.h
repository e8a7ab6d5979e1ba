#pragma once
// What a render layer may draw with. All coordinates are logical screen pixels, origin bottom
// left, y up (see RenderTypes.h). Tints multiply the image's colour; alpha multiplies its alpha.
#include <string>

#include "engine/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SurfaceTexture.h"

namespace engine::render {

class RenderContext {
 public:
  virtual ~RenderContext() = default;

  // The logical canvas size (the reference resolution).
  virtual Vector2 size() const = 0;

  // A sprite of the game's manifest, or nullptr (logged once per missing id).
  virtual const SpriteInfo* Sprite(const std::string& id) = 0;

  // The whole sprite stretched over `dst`, turned by `degrees` counter-clockwise about the centre
  // of `dst`.
  virtual void DrawSprite(const SpriteInfo& sprite, const RectF& dst, Color tint = Color::White(), float degrees = 0.0f,
                          bool flipX = false, bool flipY = false) = 0;
  // A part of a sprite: `src` in the sprite's pixels, origin bottom left (9-slices, horizontal and
  // vertical fills).
  virtual void DrawSpritePart(const SpriteInfo& sprite, const RectF& src, const RectF& dst, Color tint = Color::White()) = 0;
  // A UI image: the whole sprite over `rect`, stretched, or 9-sliced when `border` is not empty
  // (the sprite's own border kept at those widths, the middle stretched); only its part inside
  // `shown` is drawn (horizontal and vertical fills). The base version draws the slices as parts.
  virtual void DrawImage(const SpriteInfo& sprite, const RectF& rect, const ImageBorder& border, const RectF& shown,
                         Color tint = Color::White());
  // Triangles textured with `sprite` (or untextured with nullptr): radial fills and other shapes.
  // `indices` holds three per triangle.
  virtual void DrawTriangles(const SpriteInfo* sprite, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) = 0;

  // A solid rectangle.
  virtual void FillRect(const RectF& dst, Color color) = 0;

  // A CPU image, uploaded on first use and after it changes.
  virtual void DrawTexture(SurfaceTexture& texture, const RectF& dst, Color tint = Color::White()) = 0;
  virtual void DrawTexturePart(SurfaceTexture& texture, const RectF& src, const RectF& dst, Color tint = Color::White()) = 0;

  // Clipping for scroll views; nested clips intersect.
  virtual void PushClip(const RectF& rect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine::render
