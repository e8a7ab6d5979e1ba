#pragma once
// Bursts of flying icons between two screen elements (coins to the wallet display, a bought
// power-up to its counter). The icons burst out together, then leave for the target one after
// another.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "items/ParticleObject.h"

namespace engine::ui {
class RectTransform;
}

namespace tarvik {

class ParticleObjectManager : public engine::Behaviour {
 public:
  ParticleObjectManager();
  ~ParticleObjectManager() override;
  static ParticleObjectManager* GetInstance();

  // The created icons, the i-th leaving i x delayBetweenParticleObjects after its burst; none for
  // amount <= 0 or without elements.
  std::vector<ParticleObject*> Show(const engine::Template<ParticleObject>& particleTemplate, const engine::ui::RectTransform* from,
                                    const engine::ui::RectTransform* to, int amount, float delayBetweenParticleObjects);
  // From a point in the world (through the main camera).
  std::vector<ParticleObject*> Show(const engine::Template<ParticleObject>& particleTemplate, engine::Vector2 fromWorld,
                                    const engine::ui::RectTransform* to, int amount, float delayBetweenParticleObjects);

 private:
  std::vector<ParticleObject*> ShowAt(const engine::Template<ParticleObject>& particleTemplate, engine::Vector2 originCanvas,
                                      engine::Vector2 targetCanvas, int amount, float delayBetweenParticleObjects);
};

}  // namespace tarvik
