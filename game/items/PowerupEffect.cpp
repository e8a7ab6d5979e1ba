/*
 * Runs an effect's clock and reports its end to the target's controller by kind.
 */
#include "items/PowerupEffect.h"

#include "core/CustomEvent.h"
#include "engine/Time.h"
#include "flight/IPowerUpable.h"
#include "items/PowerUpController.h"

namespace tarvik {

void PowerupEffect::Apply() { EventManager::Dispatch(CustomEvent::POWERUP_USED, this); }

void PowerupEffect::OnUpdate() {
  elapsedTime += engine::Time::deltaTime();
  if (elapsedTime >= duration) {
    // Cleared before Remove, so the controller already finds the effect inactive when it is told.
    active = false;
    Remove();
  }
}

void PowerupEffect::Remove() {
  if (target && target->GetPowerUpController()) target->GetPowerUpController()->OnPowerUpEnd(powerUpType);
}

}  // namespace tarvik
