/*
 * Connects the missile code to the camera, the player and the audio manager. Each helper fetches
 * its singleton at the moment of the call, so nothing is held across scenes. When the singleton is
 * absent, queries return a fallback and actions do nothing.
 */
#include "missiles/MissileLinks.h"

#include "engine/GameObject.h"
#include "flight/CameraController.h"
#include "flight/Player.h"
#include "services/AudioManager.h"

namespace tarvik {
namespace {
// Without a camera controller (bare test scenes): the view the game starts with, orthographic
// size 15 in portrait 9:16, around the origin.
constexpr float kHalfHeight = 15.0f;
// Gives 8.4375, a view 16.875 wide and 30 high.
constexpr float kHalfWidth = 15.0f * 9.0f / 16.0f;
}  // namespace

engine::Vector2 MissileLinks::CameraPosition() {
  if (CameraController* camera = CameraController::GetInstance()) return camera->GetPosition();
  return {};
}

ViewBounds MissileLinks::ScreenBoundsInWorld() {
  if (CameraController* camera = CameraController::GetInstance()) {
    CameraRect r = camera->GetScreenBoundsInWorld();
    return {r.x, r.y, r.width, r.height};
  }
  // The last two fields hold the right and top edges here, not a size; the clamp below uses them
  // as upper limits.
  return {-kHalfWidth, -kHalfHeight, kHalfWidth, kHalfHeight};
}

engine::Vector2 MissileLinks::WorldPositionInsideViewportBounds(engine::Vector2 p) {
  if (CameraController* camera = CameraController::GetInstance()) return camera->GetWorldPositionInsideViewportBounds(p);
  ViewBounds b = ScreenBoundsInWorld();
  // Each axis is clamped separately: (20, -3) becomes (8.4375, -3), and a point already inside the
  // view is unchanged.
  return {engine::Mathf::Clamp(p.x, b.x, b.width), engine::Mathf::Clamp(p.y, b.y, b.height)};
}

void MissileLinks::ShakeCamera(float force, int repeat) {
  if (CameraController* camera = CameraController::GetInstance()) camera->Shake(force, repeat);
}

// The caller chooses what stands in for the aircraft when there is no player.
engine::Vector2 MissileLinks::AircraftPosition(engine::Vector2 fallback) {
  if (Player* player = Player::GetInstance()) return player->GetPosition();
  return fallback;
}

// Null for a null body and for an object without a Player component; HitPlayer accepts that null,
// so the two calls can be chained.
Player* MissileLinks::PlayerOf(engine::GameObject* body) { return body ? body->GetComponent<Player>() : nullptr; }

void MissileLinks::HitPlayer(Player* player) {
  if (player) player->OnHit();
}

void MissileLinks::PlayMissileLaunch(Pan pan) {
  AudioManager* audio = AudioManager::GetInstance();
  if (!audio) return;
  // Maps each value by name, so the two enums need not share numbering. A new Pan value needs its
  // own case, or it plays nothing.
  switch (pan) {
    case Pan::LEFT: audio->PlayMissileLaunch(AudioManager::AudioPan::LEFT); break;
    case Pan::RIGHT: audio->PlayMissileLaunch(AudioManager::AudioPan::RIGHT); break;
    case Pan::DEFAULT: audio->PlayMissileLaunch(AudioManager::AudioPan::DEFAULT); break;
  }
}

void MissileLinks::PlayExplosion() {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayExplosion();
}

}  // namespace tarvik
