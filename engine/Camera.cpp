/*
 * Maps points between world, viewport and screen space and keeps a process-wide list of cameras
 * from which the main one is picked. World and viewport conversions do the real work with roll,
 * tilt and visible size; the screen versions chain them with a scaling by the pixel size.
 * Constructor and destructor maintain the list, so it holds no destroyed camera.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Kept in construction order, which decides the fallback in main().
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A degenerate size or aspect would divide by zero; it shows nothing sensible either way.
float Positive(float v) { return std::fabs(v) > 1e-6f ? v : 1e-6f; }

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
  auto& all = Cameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// A camera whose object is queued for destruction is already passed over, though it stays listed
// until its destructor runs.
bool Camera::Usable() const {
  const GameObject* go = gameObject();
  return enabled_ && go && !go->IsDestroyQueued() && go->activeInHierarchy();
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->Usable()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// The set value overrides the pixel ratio, even across later size changes, until ResetAspect
// clears the flag.
void Camera::SetAspect(float aspect) {
  aspect_ = aspect;
  aspectSet_ = true;
}

void Camera::SetPixelSize(int width, int height) {
  // Keeping both sizes positive protects the divisions in aspect() and ScreenToViewportPoint.
  if (width <= 0 || height <= 0) return;
  pixelWidth_ = width;
  pixelHeight_ = height;
}

Vector2 Camera::position() const { return transform() ? transform()->position() : Vector2{}; }

// Roll is undone first because tilt acts along the camera's own vertical axis. With size 5 (height
// 10) and a tilt of 30 degrees, the camera's position shifts by 10 x 0.5 = 5 units and lands at
// viewport y = 5 / 10 + 0.5 = 1.
Vector2 Camera::WorldToViewportPoint(Vector2 world) const {
  float roll = transform() ? transform()->rotation() : 0.0f;
  Vector2 local = Rotate(world - position(), -roll);
  if (tilt_ != 0.0f) {
    float r = tilt_ * Mathf::Deg2Rad;
    local.y = local.y * std::cos(r) + kDistanceToPlane * std::sin(r);
  }
  return {local.x / Positive(width()) + 0.5f, local.y / Positive(height()) + 0.5f};
}

// Inverts WorldToViewportPoint by undoing its steps in reverse, tilt before roll; a change to
// either must be mirrored in the other.
Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const {
  Vector2 local{(viewport.x - 0.5f) * width(), (viewport.y - 0.5f) * height()};
  if (tilt_ != 0.0f) {
    float r = tilt_ * Mathf::Deg2Rad;
    local.y = (local.y - kDistanceToPlane * std::sin(r)) / Positive(std::cos(r));
  }
  float roll = transform() ? transform()->rotation() : 0.0f;
  return position() + Rotate(local, roll);
}

Vector2 Camera::ViewportToScreenPoint(Vector2 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth_), viewport.y * static_cast<float>(pixelHeight_)};
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const {
  return {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_)};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
