#pragma once
// What a power-up effect may ask of the object it runs on (the aircraft).
#include "engine/Math.h"
#include "items/PowerUpType.h"

namespace engine {
class Transform;
}

namespace tarvik {

class PowerUpController;

class IPowerUpable {
 public:
  virtual ~IPowerUpable() = default;
  virtual engine::Vector2 GetPosition() const = 0;
  virtual engine::Transform* GetPlacement() = 0;
  virtual PowerUpController* GetPowerUpController() = 0;
  virtual void OnPowerUpStart(PowerUpType type) = 0;
  virtual void OnPowerUpEnd(PowerUpType type) = 0;
};

}  // namespace tarvik
