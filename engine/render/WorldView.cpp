/*
 * Maps points between world and logical screen: take the offset from the centre, undo the camera's
 * roll, apply the tilt, then scale by the visible size. ScreenToWorld runs the same steps
 * backwards, so a change to one needs its mirror in the other.
 */
#include "engine/render/WorldView.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine::render {
namespace {

WorldView& Fallback() {
  static WorldView v;
  return v;
}

}  // namespace

Vector2 WorldView::WorldToScreen(Vector2 world) const {
  Vector2 local = RotateDegrees(world - center, -roll);
  if (tilt != 0.0f) {
    float r = tilt * Mathf::Deg2Rad;
    local.y = local.y * std::cos(r) + Camera::kDistanceToPlane * std::sin(r);
  }
  // At orthographicSize 5 and aspect 0.5 the view is 10 units high and 5 wide, and local (0, 0)
  // lands mid-screen.
  float h = 2.0f * orthographicSize, w = h * aspect;
  return {(local.x / w + 0.5f) * screenSize.x, (local.y / h + 0.5f) * screenSize.y};
}

Vector2 WorldView::ScreenToWorld(Vector2 screen) const {
  float h = 2.0f * orthographicSize, w = h * aspect;
  Vector2 local{(screen.x / screenSize.x - 0.5f) * w, (screen.y / screenSize.y - 0.5f) * h};
  if (tilt != 0.0f) {
    float r = tilt * Mathf::Deg2Rad;
    local.y = (local.y - Camera::kDistanceToPlane * std::sin(r)) / std::cos(r);
  }
  return center + RotateDegrees(local, roll);
}

WorldView WorldView::Current() {
  const Camera* camera = Camera::main();
  if (!camera) return Fallback();
  WorldView v;
  v.center = camera->position();
  // The floor keeps h above zero for the divisions in WorldToScreen.
  v.orthographicSize = camera->orthographicSize() > 1e-4f ? camera->orthographicSize() : 1e-4f;
  v.aspect = camera->aspect();
  v.roll = camera->transform() ? camera->transform()->rotation() : 0.0f;
  v.tilt = camera->tilt();
  return v;
}

void WorldView::SetFallback(const WorldView& view) { Fallback() = view; }

}  // namespace engine::render
