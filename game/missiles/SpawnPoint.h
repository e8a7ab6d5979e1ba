#pragma once
// A launch point that keeps a fixed offset from the aircraft, so the ring of points travels with it.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tarvik {

// A rectangle as the camera reports the view: (x, y) is the lower-left corner and (width, height)
// hold the world x and y of the upper-right corner.
struct ViewBounds {
  float x = 0, y = 0, width = 0, height = 0;
};

class SpawnPoint : public engine::Behaviour {
 public:
  // Engine late update: the point follows also while the game is paused.
  SpawnPoint() : engine::Behaviour(engine::kEngineLateUpdate) {}

  void SetTarget(engine::Transform* target);
  engine::Vector2 GetPosition() const;
  // Moves a point that lies inside the view out to the view's border.
  void Init(engine::Vector2 cameraPosition, ViewBounds bounds);
  engine::Vector2 GetPositionOffset() const { return positionOffset; }

  void LateUpdate() override;

 private:
  engine::Handle<engine::Transform> target;
  engine::Vector2 positionOffset;
};

}  // namespace tarvik
