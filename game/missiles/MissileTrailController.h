#pragma once
// Lays the trail pieces of one missile end to end behind it.
#include <optional>

#include "engine/Math.h"

namespace tarvik {

class BaseMissile;

class MissileTrailController {
 public:
  explicit MissileTrailController(BaseMissile* target);

  // Each frame while the missile flies.
  void UpdateTrail();

  float GetTrailCreationDelay() const { return trailCreationDelay; }

 private:
  void CreateTrail();

  BaseMissile* target;
  float trailCreationDelay;
  float trailElapsedTime = 0.0f;
  std::optional<engine::Vector2> lastTrailPosition;
  float minTrailDistance;
};

}  // namespace tarvik
