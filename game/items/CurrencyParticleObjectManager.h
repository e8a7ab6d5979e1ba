#pragma once
// Coins flying to the wallet display (game-over conversion, video bonus, goal rewards): at most 30
// icons a burst, however many coins they stand for.
#include "engine/Behaviour.h"
#include "engine/Template.h"
#include "items/ParticleObject.h"

namespace engine::ui {
class RectTransform;
}

namespace tarvik {

class CurrencyParticleObjectManager : public engine::Behaviour {
 public:
  static constexpr int MaximumCurrencyParticleAmount = 30;

  CurrencyParticleObjectManager();
  ~CurrencyParticleObjectManager() override;
  static CurrencyParticleObjectManager* GetInstance();

  // Set in the scene.
  engine::Template<ParticleObject> softCurrencyParticleObjectTemplate;
  float delayBetweenParticleObjects = 0.05f;

  // The number of icons started.
  int PlaySoftCurrency(const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target, int amount);
};

}  // namespace tarvik
