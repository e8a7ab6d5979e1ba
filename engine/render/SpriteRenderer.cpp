/*
 * Resolves a sprite id to its catalog entry and turns the object's transform and the view into a
 * screen position, size, angle and flips for SdlRenderContext. The entry is cached along with the
 * catalog generation it came from, and both drawing and WorldSize go through Resolve to get it.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/SpriteCatalog.h"

namespace engine::render {

SpriteRenderer::SpriteRenderer(std::string spriteId, int sortingOrder) : spriteId_(std::move(spriteId)) {
  SetSortingOrder(sortingOrder);
}

void SpriteRenderer::SetSprite(const std::string& id) {
  if (id == spriteId_) return;
  spriteId_ = id;
  // The catalog's generation starts at 1 and counts up, so 0 forces a lookup on the next Resolve.
  resolvedGeneration_ = 0;
  cached_ = nullptr;
}

const SpriteInfo* SpriteRenderer::Resolve() const {
  // A failed lookup is cached as null too, and is not repeated until the id or generation changes.
  if (resolvedGeneration_ != SpriteCatalog::MainGeneration()) {
    cached_ = spriteId_.empty() ? nullptr : SpriteCatalog::Main().Find(spriteId_);
    resolvedGeneration_ = SpriteCatalog::MainGeneration();
  }
  return cached_;
}

Vector2 SpriteRenderer::WorldSize() const {
  const SpriteInfo* s = Resolve();
  if (!s || !gameObject()) return {};
  float ppu = SpriteCatalog::Main().PixelsPerUnitOf(*s);
  Vector2 scale = transform()->lossyScale();
  // 200 px at 100 px per unit and scale -1.5 is 3 units: mirroring does not make a size negative.
  return {std::fabs(float(s->width) / ppu * scale.x * drawScale_.x), std::fabs(float(s->height) / ppu * scale.y * drawScale_.y)};
}

bool SpriteRenderer::ShouldDraw() const {
  return !spriteId_.empty() && color_.a > 0.0f && isActiveAndEnabled();
}

void SpriteRenderer::DrawWorld(SdlRenderContext& context, const WorldView& view) {
  const SpriteInfo* s = Resolve();
  if (!s) {
    context.Sprite(spriteId_);  // warns once
    return;
  }
  const Transform* t = transform();
  Vector2 scale = t->lossyScale();
  scale.x *= drawScale_.x;
  scale.y *= drawScale_.y;
  // Screen pixels per image pixel: 50 per unit with art at 100 per unit gives 0.5.
  float pxPerUnit = view.PixelsPerUnit() / context.catalog().PixelsPerUnitOf(*s);
  // Tilt shortens only the height; 60 degrees halves it.
  float squeeze = view.tilt != 0.0f ? std::cos(view.tilt * Mathf::Deg2Rad) : 1.0f;
  Vector2 size{std::fabs(float(s->width) * scale.x * pxPerUnit), std::fabs(float(s->height) * scale.y * pxPerUnit) * squeeze};
  Vector2 at = view.WorldToScreen(t->position());
  // Off screen by more than the sprite's largest extent: skip.
  float reach = std::max(size.x, size.y);
  if (at.x + reach < 0.0f || at.y + reach < 0.0f || at.x - reach > view.screenSize.x || at.y - reach > view.screenSize.y) {
    context.CountCulled();
    return;
  }
  // The size has lost its sign, so mirroring travels here; a flip and a negative scale cancel out.
  bool fx = flipX_ != (scale.x < 0.0f);
  bool fy = flipY_ != (scale.y < 0.0f);
  context.DrawSpriteAt(*s, at, size, t->rotation() - view.roll, fx, fy, color_);
}

}  // namespace engine::render
