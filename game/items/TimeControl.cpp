/*
 * Plays the time-control sound on collection when an audio manager exists.
 */
#include "items/TimeControl.h"

#include "services/AudioManager.h"

namespace tarvik {

void TimeControl::PlayCollectAnimation() {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPowerUpTimeControl();
}

}  // namespace tarvik
