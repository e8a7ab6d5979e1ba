#pragma once
// A short sideways push on a limited time budget that slowly recharges.
#include <string>

#include "flight/IGlidable.h"

namespace tarvik {

class GlidingController {
 public:
  enum class GlidingDirection : int { LEFT = 1, RIGHT = 2 };

  explicit GlidingController(IGlidable* glidableObject);

  void GlideLeft();
  void GlideRight();
  void Glide(GlidingDirection direction);
  void Stop();

  // Each frame, from the aircraft: recharges the budget.
  void OnUpdate();
  // Each physics step, after the forward velocity was set: adds the sideways push.
  void OnFixedUpdate();

  float GetRemainingTimePercentage() const;
  float GetRemainingTime() const { return remainingTime; }
  bool IsGliding() const { return gliding; }
  GlidingDirection GetDirection() const { return direction; }

  static std::string DirectionName(GlidingDirection direction);

 private:
  GlidingDirection direction = GlidingDirection::LEFT;
  bool gliding = false;
  float remainingTime = 0.0f;
  float recoveryRatePerSecond = 0.03f;
  IGlidable* glidableObject;
};

}  // namespace tarvik
