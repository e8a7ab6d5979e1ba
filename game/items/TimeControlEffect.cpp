/*
 * Slows time through the shared TimeManager, not through the effect's target. Stopping sets the
 * default scale, not one remembered from before.
 */
#include "items/TimeControlEffect.h"

#include "core/TimeManager.h"
#include "services/AudioManager.h"

namespace tarvik {

void TimeControlEffect::Apply() {
  PowerupEffect::Apply();
  if (TimeManager* time = TimeManager::GetInstance()) time->SetSlowMotion();
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPowerUpTimeControl();
}

void TimeControlEffect::Stop() {
  if (TimeManager* time = TimeManager::GetInstance()) time->SetDefaultScale();
}

}  // namespace tarvik
