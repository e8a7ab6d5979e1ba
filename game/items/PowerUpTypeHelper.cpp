/*
 * Draws again until the kind is allowed, so the remaining kinds stay equally likely, and keeps the
 * result for later reading.
 */
#include "items/PowerUpTypeHelper.h"

#include "engine/Random.h"

namespace tarvik {

PowerUpType PowerUpTypeHelper::GetRandom(bool includeRandomPowerUp) {
  const int n = static_cast<int>(kPowerUpTypes.size());
  PowerUpType drawn;
  do {
    drawn = kPowerUpTypes[static_cast<size_t>(engine::Random::RangeI(0, n))];
  } while (drawn == PowerUpType::RANDOM && !includeRandomPowerUp);
  lastRandomlyGeneratedPowerUpType = drawn;
  return drawn;
}

}  // namespace tarvik
