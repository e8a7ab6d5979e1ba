#pragma once
// How the world maps onto the logical screen for one frame: an orthographic view centred on the
// camera, `orthographicSize` world units from the centre to the top edge.
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine::render {

struct WorldView {
  Vector2 center{};
  float orthographicSize = 9.6f;
  Vector2 screenSize{float(kReferenceWidth), float(kReferenceHeight)};

  float PixelsPerUnit() const { return screenSize.y / (2.0f * orthographicSize); }
  Vector2 WorldToScreen(Vector2 world) const {
    float s = PixelsPerUnit();
    return {(world.x - center.x) * s + screenSize.x * 0.5f, (world.y - center.y) * s + screenSize.y * 0.5f};
  }
  Vector2 ScreenToWorld(Vector2 screen) const {
    float s = PixelsPerUnit();
    return {(screen.x - screenSize.x * 0.5f) / s + center.x, (screen.y - screenSize.y * 0.5f) / s + center.y};
  }

  // The view of the main camera when there is one, else the fallback view.
  static WorldView Current();
  static void SetFallback(const WorldView& view);
};

}  // namespace engine::render
