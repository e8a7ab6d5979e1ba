#pragma once
// The aircraft's see-through look while the ghost effect runs; blinks back in its last quarter.
#include "engine/Behaviour.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class PowerupEffect;

class GhostView : public engine::Behaviour {
 public:
  static constexpr float GHOST_ALPHA = 0.5f;

  GhostView() : engine::Behaviour(engine::kEngineUpdate) {}

  engine::render::SpriteRenderer* spriteRenderer = nullptr;

  void Show(PowerupEffect* ghostPowerUpEffect);
  void Hide();
  bool IsBlinking() const { return blinking; }

  void Update() override;

 private:
  PowerupEffect* ghostPowerUpEffect = nullptr;
  bool blinking = false;
};

}  // namespace tarvik
