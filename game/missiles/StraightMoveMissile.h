#pragma once
// The fixed-line kinds of the waves: they fly the line chosen at launch and do not steer.
#include "missiles/BaseMissile.h"

namespace tarvik {

class StraightLineMissile : public BaseMissile {
 public:
  // Fully transparent: the fixed-line kinds show no pointer.
  static constexpr engine::Color INDICATOR_COLOR{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color GetIndicatorColor() const override { return INDICATOR_COLOR; }
};

// Towards the aircraft's position at launch.
class StraightMoveMissile : public StraightLineMissile {
 public:
  void Init(IMissileController* controller, engine::Transform* target, engine::Vector2 position,
            engine::Transform* parent) override;
  float GetInitialLifeTime() override { return 3.0f; }
};

// Horizontally, towards the aircraft's column.
class LatitudinalMovementMissile : public StraightLineMissile {
 public:
  void Init(IMissileController* controller, engine::Transform* target, engine::Vector2 position,
            engine::Transform* parent) override;
  float GetInitialLifeTime() override { return 1.2f; }
};

// Vertically, towards the aircraft's row.
class LongitudinalMovementMissile : public StraightLineMissile {
 public:
  void Init(IMissileController* controller, engine::Transform* target, engine::Vector2 position,
            engine::Transform* parent) override;
  float GetInitialLifeTime() override { return 3.0f; }
};

}  // namespace tarvik
