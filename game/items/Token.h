#pragma once
// The score pickup of the sky: pulses where it floats; flying through it adds its points, raises
// "TOKEN_COLLECTED", plays its sound and shows "+N" over it.
#include "core/EventManager.h"
#include "items/GameItem.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class Token : public GameItem, public IEventDispatcher {
 public:
  static constexpr engine::Color INDICATOR_COLOR = engine::Color::Yellow();
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_DURATION = 1.0f;

  // Set in the template.
  engine::render::SpriteRenderer* spriteRenderer = nullptr;
  int score = 0;

  void Init(ItemHandler* handler, engine::Vector2 position, engine::Transform* parent) override;
  engine::Vector2 GetPosition() const;
  engine::Color GetIndicatorColor() const override { return INDICATOR_COLOR; }
  IndicatorType GetIndicatorType() const override { return IndicatorType::POINTER; }
  bool IsPulsing() const;

 protected:
  ItemCollectedParticle* CreateItemCollectedParticle() override;
  void OnCollect() override;

 private:
  int pulseTween = -1;
};

}  // namespace tarvik
