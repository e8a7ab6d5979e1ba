#include "missiles/MissileLinks.h"

namespace tarvik {
namespace {
// The view the game starts with (orthographic size 15, portrait 9:16) around the origin.
constexpr float kHalfHeight = 15.0f;
constexpr float kHalfWidth = 15.0f * 9.0f / 16.0f;
}  // namespace

engine::Vector2 MissileLinks::CameraPosition() { return {}; }

ViewBounds MissileLinks::ScreenBoundsInWorld() {
  engine::Vector2 c = CameraPosition();
  return {c.x - kHalfWidth, c.y - kHalfHeight, c.x + kHalfWidth, c.y + kHalfHeight};
}

engine::Vector2 MissileLinks::WorldPositionInsideViewportBounds(engine::Vector2 p) {
  ViewBounds b = ScreenBoundsInWorld();
  return {engine::Mathf::Clamp(p.x, b.x, b.width), engine::Mathf::Clamp(p.y, b.y, b.height)};
}

void MissileLinks::ShakeCamera(float, int) {}

engine::Vector2 MissileLinks::AircraftPosition(engine::Vector2 fallback) { return fallback; }

Player* MissileLinks::PlayerOf(engine::GameObject*) { return nullptr; }

void MissileLinks::HitPlayer(Player*) {}

void MissileLinks::PlayMissileLaunch(Pan) {}

void MissileLinks::PlayExplosion() {}

}  // namespace tarvik
