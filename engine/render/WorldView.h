#pragma once
// How the world maps onto the logical screen for one frame: the main camera's orthographic view
// (centre, half height, roll and the tilt of a shake), with the same arithmetic as
// Camera::WorldToScreenPoint, so sprites land where the game's screen questions say they are.
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine::render {

struct WorldView {
  Vector2 center{};
  float orthographicSize = 9.6f;
  float aspect = float(kReferenceWidth) / float(kReferenceHeight);
  float roll = 0.0f;  // degrees, the camera's own rotation
  float tilt = 0.0f;  // degrees about the camera's right axis
  Vector2 screenSize{float(kReferenceWidth), float(kReferenceHeight)};

  float PixelsPerUnit() const { return screenSize.y / (2.0f * orthographicSize); }
  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;

  // The view of the main camera when there is one, else the fallback view.
  static WorldView Current();
  static void SetFallback(const WorldView& view);
};

}  // namespace engine::render
