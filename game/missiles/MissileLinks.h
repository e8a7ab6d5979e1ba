#pragma once
// The few calls the missile world makes into the camera, the aircraft and the game's sound, in one
// place, so the missile classes read as the game describes them and tests can run with any subset
// of those objects in the scene.
#include "engine/Math.h"
#include "missiles/SpawnPoint.h"

namespace engine {
class GameObject;
}

namespace tarvik {

class Player;

class MissileLinks {
 public:
  enum class Pan { DEFAULT, LEFT, RIGHT };

  static engine::Vector2 CameraPosition();
  static ViewBounds ScreenBoundsInWorld();
  // The world point inside the view's limits nearest to `position`.
  static engine::Vector2 WorldPositionInsideViewportBounds(engine::Vector2 position);
  static void ShakeCamera(float force, int repeat);
  // The aircraft's position, or `fallback` when there is no aircraft.
  static engine::Vector2 AircraftPosition(engine::Vector2 fallback);

  // The aircraft behind a body, and its hit (shield break or destruction).
  static Player* PlayerOf(engine::GameObject* body);
  static void HitPlayer(Player* player);

  static void PlayMissileLaunch(Pan pan);
  static void PlayExplosion();
};

}  // namespace tarvik
