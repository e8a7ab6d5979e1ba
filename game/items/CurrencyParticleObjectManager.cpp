/*
 * Passes a coin burst on to the shared particle manager, with the icon count capped, and keeps a
 * pointer to the latest instance built.
 */
#include "items/CurrencyParticleObjectManager.h"

#include <algorithm>

#include "items/ParticleObjectManager.h"

namespace tarvik {
namespace {
CurrencyParticleObjectManager* g_instance = nullptr;
}

CurrencyParticleObjectManager::CurrencyParticleObjectManager() { g_instance = this; }

CurrencyParticleObjectManager::~CurrencyParticleObjectManager() {
  // An older instance destroyed after a newer one was built must not clear the newer one's
  // registration.
  if (g_instance == this) g_instance = nullptr;
}

CurrencyParticleObjectManager* CurrencyParticleObjectManager::GetInstance() { return g_instance; }

// An amount of 12 starts at most 12 icons, 120 at most 30; without a particle manager the result
// is 0.
int CurrencyParticleObjectManager::PlaySoftCurrency(const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target,
                                                    int amount) {
  ParticleObjectManager* particles = ParticleObjectManager::GetInstance();
  if (!particles) return 0;
  return static_cast<int>(particles
                              ->Show(softCurrencyParticleObjectTemplate, origin, target,
                                     std::min(amount, MaximumCurrencyParticleAmount), delayBetweenParticleObjects)
                              .size());
}

}  // namespace tarvik
