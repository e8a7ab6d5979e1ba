/*
 * Turns a power-up kind into its sprite path; an unknown value such as 5 gives "icon/powerup/5".
 */
#include "items/PowerUpTypeExtension.h"

#include <cctype>

namespace tarvik {

std::string PowerUpTypeExtension::GetSprite(PowerUpType type) {
  std::string name = PowerUpTypeName(type);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "icon/powerup/" + name;
}

}  // namespace tarvik
