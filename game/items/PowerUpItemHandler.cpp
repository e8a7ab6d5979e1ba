/*
 * Gives the timed base class a randomly chosen template, or null when none is set.
 */
#include "items/PowerUpItemHandler.h"

#include "engine/Random.h"

namespace tarvik {

const engine::Template<GameItem>* PowerUpItemHandler::GetItemTemplate() {
  if (powerUpTemplates.empty()) return nullptr;
  return &powerUpTemplates[static_cast<size_t>(engine::Random::RangeI(0, static_cast<int>(powerUpTemplates.size())))];
}

}  // namespace tarvik
