/*
 * Maps each concrete power-up kind to a newly allocated effect that the caller owns; it keeps no
 * state and neither sets a target nor applies the effect.
 */
#include "items/PowerUpEffectFactory.h"

#include "engine/Log.h"
#include "items/ExplosiveEffect.h"
#include "items/GhostPowerUpEffect.h"
#include "items/ShieldEffect.h"
#include "items/SpeedUpEffect.h"
#include "items/TimeControlEffect.h"

namespace tarvik {

std::unique_ptr<PowerupEffect> PowerUpEffectFactory::CreatePowerUpEffect(PowerUpType type) {
  switch (type) {
    case PowerUpType::EXPLOSIVE: return std::make_unique<ExplosiveEffect>();
    case PowerUpType::SHIELD: return std::make_unique<ShieldEffect>();
    case PowerUpType::SPEED_UP: return std::make_unique<SpeedUpEffect>();
    case PowerUpType::SLOW_DOWN: return std::make_unique<TimeControlEffect>();
    case PowerUpType::GHOST: return std::make_unique<GhostPowerUpEffect>();
    // Leaves the switch for the shared warning and null return, as would a value outside the enum.
    // PowerUpController ignores a null effect.
    case PowerUpType::RANDOM: break;
  }
  engine::Log::Warning("[PowerUpEffectFactory]: {CreatePowerupEffect} Não foi possível criar PowerUpEffect para o PowerUp " +
                       PowerUpTypeName(type) + ". PowerUp NÃO identificado.");
  return nullptr;
}

}  // namespace tarvik
