#pragma once
// The shield around the aircraft while a shield effect runs: fades with the effect's remaining time
// and blinks in its last quarter.
#include "engine/Behaviour.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class PowerupEffect;

class ShieldView : public engine::Behaviour {
 public:
  ShieldView() : engine::Behaviour(engine::kEngineUpdate) {}

  engine::render::SpriteRenderer* spriteRenderer = nullptr;

  void Show(PowerupEffect* shieldEffect);
  void Hide(bool instantHide);
  bool IsBlinking() const { return blinking; }

  void Update() override;

 private:
  void Finish();
  void CancelAnimations();

  PowerupEffect* shieldEffect = nullptr;
  bool blinking = false;
};

}  // namespace tarvik
