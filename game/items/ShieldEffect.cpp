/*
 * Switches the target's shield on and off. The general used event goes out before the shield's
 * own, and a target that is not IShieldable still causes both events.
 */
#include "items/ShieldEffect.h"

#include "core/CustomEvent.h"
#include "flight/IShieldable.h"
#include "services/AudioManager.h"

namespace tarvik {

void ShieldEffect::Apply() {
  PowerupEffect::Apply();
  EventManager::Dispatch(CustomEvent::SHIELD_POWERUP_USED, this);
  if (auto* shieldable = dynamic_cast<IShieldable*>(GetTarget())) shieldable->EnableShield();
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPowerUpShield();
}

void ShieldEffect::Stop() {
  if (auto* shieldable = dynamic_cast<IShieldable*>(GetTarget())) shieldable->DisableShield();
}

}  // namespace tarvik
