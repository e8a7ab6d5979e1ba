#pragma once
// Random power-up kinds (the store's promotional item), remembering the last one drawn so the
// store can show what was granted.
#include "items/PowerUpType.h"

namespace tarvik {

class PowerUpTypeHelper {
 public:
  // Uniform over the six members; RANDOM itself is drawn again unless includeRandomPowerUp.
  static PowerUpType GetRandom(bool includeRandomPowerUp);
  static PowerUpType GetLastRandomlyGeneratedPowerUpType() { return lastRandomlyGeneratedPowerUpType; }
  static void ResetForTests() { lastRandomlyGeneratedPowerUpType = PowerUpType::EXPLOSIVE; }

 private:
  static inline PowerUpType lastRandomlyGeneratedPowerUpType = PowerUpType::EXPLOSIVE;
};

}  // namespace tarvik
