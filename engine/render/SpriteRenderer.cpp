/*
 * Turns a sprite id and the object's transform into a size, a screen position and flips for the
 * render context. Drawing and measuring both go through Resolve, which keeps the catalog's answer
 * until the catalog generation changes. DrawnSize is shared by PrepareTurns and DrawWorld, so what
 * is built ahead matches the size drawn later.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/WorldView.h"

namespace engine::render {

SpriteRenderer::SpriteRenderer(std::string spriteId, int sortingOrder) : spriteId_(std::move(spriteId)) {
  SetSortingOrder(sortingOrder);
}

void SpriteRenderer::SetSprite(const std::string& id) {
  if (id == spriteId_) return;
  spriteId_ = id;
  // A nonzero catalog generation now differs, so the next Resolve looks up the new id.
  resolvedGeneration_ = 0;
  cached_ = nullptr;
}

// A failed lookup is kept as null too, and not repeated until the generation moves on.
const SpriteInfo* SpriteRenderer::Resolve() const {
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
  return {std::fabs(float(s->width) / ppu * scale.x * drawScale_.x), std::fabs(float(s->height) / ppu * scale.y * drawScale_.y)};
}

bool SpriteRenderer::ShouldDraw() const {
  return !spriteId_.empty() && color_.a > 0.0f && isActiveAndEnabled();
}

Vector2 SpriteRenderer::DrawnSize(const SpriteInfo& s, const SdlRenderContext& context, const WorldView& view) const {
  Vector2 scale = transform()->lossyScale();
  scale.x *= drawScale_.x;
  scale.y *= drawScale_.y;
  float pxPerUnit = view.PixelsPerUnit() / context.catalog().PixelsPerUnitOf(s);
  // A tilted view foreshortens height only: at 60 degrees the cosine is 0.5, so 80 px becomes 40.
  float squeeze = view.tilt != 0.0f ? std::cos(view.tilt * Mathf::Deg2Rad) : 1.0f;
  return {std::fabs(float(s.width) * scale.x * pxPerUnit), std::fabs(float(s.height) * scale.y * pxPerUnit) * squeeze};
}

void SpriteRenderer::PrepareTurns(float smallestScale, float largestScale, const std::string& spriteId) const {
  SdlRenderContext* context = SdlRenderContext::Main();
  const SpriteInfo* s = spriteId.empty() ? Resolve() : SpriteCatalog::Main().Find(spriteId);
  if (!context || !s || !gameObject()) return;
  const Vector2 size = DrawnSize(*s, *context, WorldView::Current());
  const Vector2 scale = transform()->lossyScale();
  // DrawnSize drops the sign of the scale, so mirroring travels in the flips; a flip on a negative
  // scale cancels out.
  context->PrepareTurns(*s, size * smallestScale, size * largestScale, flipX_ != (scale.x * drawScale_.x < 0.0f), flipY_ != (scale.y * drawScale_.y < 0.0f));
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
  Vector2 size = DrawnSize(*s, context, view);
  Vector2 at = view.WorldToScreen(t->position());
  // Off screen by more than the sprite's largest extent: skip.
  float reach = std::max(size.x, size.y);
  // The larger side serves both axes, leaving room for rotation: a 100 by 40 sprite at x = -99 is
  // still drawn, at -101 it is culled.
  if (at.x + reach < 0.0f || at.y + reach < 0.0f || at.x - reach > view.screenSize.x || at.y - reach > view.screenSize.y) {
    context.CountCulled();
    return;
  }
  bool fx = flipX_ != (scale.x < 0.0f);
  bool fy = flipY_ != (scale.y < 0.0f);
  context.DrawSpriteAt(*s, at, size, t->rotation() - view.roll, fx, fy, color_);
}

}  // namespace engine::render
