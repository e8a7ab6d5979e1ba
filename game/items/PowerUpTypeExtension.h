#pragma once
// The icon of each power-up kind (store items, in-game buttons, flying icons).
#include <string>

#include "items/PowerUpType.h"

namespace tarvik {

class PowerUpTypeExtension {
 public:
  // The sprite id "icon/powerup/" + the member name in lower case ("icon/powerup/speed_up").
  static std::string GetSprite(PowerUpType type);
};

}  // namespace tarvik
