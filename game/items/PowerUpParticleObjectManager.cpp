/*
 * Sends a burst of power-up icons through the shared ParticleObjectManager, then sets the kind on
 * each created icon. Play returns how many icons were really created, which is 0 without that
 * manager.
 */
#include "items/PowerUpParticleObjectManager.h"

#include "items/ParticleObjectManager.h"
#include "items/PowerUpParticleObject.h"

namespace tarvik {
namespace {
PowerUpParticleObjectManager* g_instance = nullptr;
}

PowerUpParticleObjectManager::PowerUpParticleObjectManager() { g_instance = this; }

PowerUpParticleObjectManager::~PowerUpParticleObjectManager() {
  if (g_instance == this) g_instance = nullptr;
}

PowerUpParticleObjectManager* PowerUpParticleObjectManager::GetInstance() { return g_instance; }

int PowerUpParticleObjectManager::Play(PowerUpType type, const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target,
                                       int amount) {
  ParticleObjectManager* particles = ParticleObjectManager::GetInstance();
  if (!particles) return 0;
  std::vector<ParticleObject*> icons = particles->Show(powerUpParticleObjectTemplate, origin, target, amount, delayBetweenParticleObjects);
  // Counts down safely with an unsigned index: three icons are visited as 2, 1, 0.
  for (size_t i = icons.size(); i-- > 0;) {
    // Show returns base pointers, so the cast finds the icons that have SetType.
    if (auto* icon = dynamic_cast<PowerUpParticleObject*>(icons[i])) icon->SetType(type);
  }
  return static_cast<int>(icons.size());
}

}  // namespace tarvik
