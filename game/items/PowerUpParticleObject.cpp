/*
 * Changes the icon's sprite to match its kind, or does nothing without an image.
 */
#include "items/PowerUpParticleObject.h"

#include "engine/ui/Image.h"
#include "items/PowerUpTypeExtension.h"

namespace tarvik {

void PowerUpParticleObject::SetType(PowerUpType type) {
  if (iconImage) iconImage->SetSprite(PowerUpTypeExtension::GetSprite(type));
}

}  // namespace tarvik
