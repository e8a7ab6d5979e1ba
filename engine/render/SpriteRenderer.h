#pragma once
// Draws one sprite of the manifest at its object's transform (position, rotation, scale), with a
// colour tint, alpha, flips and a sorting order. Sprites are sized by the manifest's pixels per
// unit, so a 100 px image at 100 px per unit is one world unit wide.
#include <string>

#include "engine/Behaviour.h"
#include "engine/IAlphaTarget.h"
#include "engine/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine::render {

struct SpriteInfo;

class SpriteRenderer : public Behaviour, public WorldDrawable, public IAlphaTarget {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteId, int sortingOrder = 0);

  const std::string& sprite() const { return spriteId_; }
  // An unknown id draws nothing (warned once by the renderer).
  void SetSprite(const std::string& id);
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float GetAlpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlipX(bool f) { flipX_ = f; }
  void SetFlipY(bool f) { flipY_ = f; }
  // Extra scale on top of the transform (the manifest's size times this).
  Vector2 drawScale() const { return drawScale_; }
  void SetDrawScale(Vector2 s) { drawScale_ = s; }

  // The sprite's size in world units at the transform's scale, {0,0} when it has no sprite.
  Vector2 WorldSize() const;

  // Software window: builds ahead (a run's start) what turned draws of the sprite need (or of
  // another sprite `spriteId` drawn in its place), at the size the main camera shows it now
  // times every factor from `smallestScale` to `largestScale` (an animated size).
  void PrepareTurns(float smallestScale = 1.0f, float largestScale = 1.0f, const std::string& spriteId = {}) const;

  bool ShouldDraw() const override;
  void DrawWorld(SdlRenderContext& context, const WorldView& view) override;

 private:
  const SpriteInfo* Resolve() const;
  // Canvas pixels the sprite is drawn at in `view`.
  Vector2 DrawnSize(const SpriteInfo& s, const SdlRenderContext& context, const WorldView& view) const;

  std::string spriteId_;
  mutable const SpriteInfo* cached_ = nullptr;
  mutable uint64_t resolvedGeneration_ = 0;
  Color color_ = Color::White();
  Vector2 drawScale_{1.0f, 1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine::render
