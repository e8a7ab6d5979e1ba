#pragma once
// A bought power-up's icons flying to its counter.
#include "engine/Behaviour.h"
#include "engine/Template.h"
#include "items/ParticleObject.h"
#include "items/PowerUpType.h"

namespace engine::ui {
class RectTransform;
}

namespace tarvik {

class PowerUpParticleObjectManager : public engine::Behaviour {
 public:
  PowerUpParticleObjectManager();
  ~PowerUpParticleObjectManager() override;
  static PowerUpParticleObjectManager* GetInstance();

  // Set in the scene.
  engine::Template<ParticleObject> powerUpParticleObjectTemplate;
  float delayBetweenParticleObjects = 0.05f;

  int Play(PowerUpType type, const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target, int amount);
};

}  // namespace tarvik
