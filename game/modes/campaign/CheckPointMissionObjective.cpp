/*
 * Swaps both post sprites together: the default one whenever the gate is enabled, the completed
 * one only when Complete accepts the contact.
 */
#include "modes/campaign/CheckPointMissionObjective.h"

#include "engine/render/SpriteRenderer.h"

namespace tarvik {

void CheckPointMissionObjective::OnEnable() { SetPostSprites(defaultSprite); }

void CheckPointMissionObjective::OnPlayerContact() {
  if (Complete()) SetPostSprites(completedSprite);
}

void CheckPointMissionObjective::SetPostSprites(const std::string& sprite) {
  if (leftCheckpoint) leftCheckpoint->SetSprite(sprite);
  if (rightCheckpoint) rightCheckpoint->SetSprite(sprite);
}

}  // namespace tarvik
