#pragma once
// A running power-up effect with its own clock. The aircraft's power-up controller applies it,
// advances it and ends it; an effect object is never reused.
#include "core/EventManager.h"
#include "items/PowerUpType.h"

namespace tarvik {

class IPowerUpable;

class PowerupEffect : public IEventDispatcher {
 public:
  PowerupEffect(float duration, PowerUpType powerUpType) : duration(duration), powerUpType(powerUpType) {}
  ~PowerupEffect() override = default;

  // The base raises "POWERUP_USED"; every kind calls it first.
  virtual void Apply();
  virtual void Stop() = 0;

  void SetTarget(IPowerUpable* newTarget) { target = newTarget; }
  // Advances the clock by the scaled frame time; at the end the effect is ended through the
  // target's controller.
  void OnUpdate();
  bool IsActive() const { return active; }
  float GetDuration() const { return duration; }
  float GetRemainingTime() const { return duration - elapsedTime > 0.0f ? duration - elapsedTime : 0.0f; }
  PowerUpType GetPowerUpType() const { return powerUpType; }

 protected:
  IPowerUpable* GetTarget() const { return target; }
  void Remove();

  float duration;
  float elapsedTime = 0.0f;
  bool active = true;
  IPowerUpable* target = nullptr;
  PowerUpType powerUpType;
};

}  // namespace tarvik
