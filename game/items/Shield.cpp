/*
 * Plays the shield sound on collection when an audio manager exists.
 */
#include "items/Shield.h"

#include "services/AudioManager.h"

namespace tarvik {

void Shield::PlayCollectAnimation() {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPowerUpShield();
}

}  // namespace tarvik
