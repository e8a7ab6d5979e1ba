#pragma once
// The homing missile: every frame its nose closes a share of the angle to the aircraft, so a tight
// turn out-turns it.
#include "missiles/BaseMissile.h"

namespace tarvik {

class MissleTargetFollow : public BaseMissile {
 public:
  static constexpr float MIN_LIFE_TIME = 15.0f;
  static constexpr float MAX_LIFE_TIME = 20.0f;
  static constexpr engine::Color MISSILE_INDICATOR_COLOR{0.74f, 0.0549f, 0.0549f, 1.0f};

  // Set in the scene.
  float minRotationSpeed = 0.0f;
  float maxRotationSpeed = 0.0f;

  void Init(IMissileController* controller, engine::Transform* target, engine::Vector2 position,
            engine::Transform* parent) override;
  void OnUpdate() override;
  float GetInitialLifeTime() override;
  engine::Color GetIndicatorColor() const override { return MISSILE_INDICATOR_COLOR; }
  float GetRotationSpeed() const { return rotationSpeed; }

 protected:
  float rotationSpeed = 0.0f;
};

// The tutorial's gentle homing missile: slower close to the aircraft.
class TutorialMissile : public MissleTargetFollow {
 public:
  static constexpr engine::Color MISSILE_INDICATOR_COLOR{0.74f, 0.0549f, 0.0549f, 1.0f};

  void OnUpdate() override;
  float GetInitialLifeTime() override { return 20.0f; }
  engine::Color GetIndicatorColor() const override { return MISSILE_INDICATOR_COLOR; }
};

}  // namespace tarvik
