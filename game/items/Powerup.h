#pragma once
// A power-up waiting in the sky. The aircraft (anything that can carry power-ups) flying through it
// collects it: "POWERUP_COLLECTED", the kind's collect sound, and the kind's effect starts.
#include <memory>

#include "core/EventManager.h"
#include "items/AutoUseItem.h"
#include "items/PowerUpType.h"
#include "items/PowerupEffect.h"

namespace tarvik {

class IPowerUpable;

class Powerup : public AutoUseItem, public IEventDispatcher {
 public:
  static constexpr engine::Color POWER_UP_INDICATOR_COLOR{0.2235f, 0.6156f, 0.843f, 1.0f};

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Color GetIndicatorColor() const override { return POWER_UP_INDICATOR_COLOR; }
  IndicatorType GetIndicatorType() const override { return IndicatorType::POINTER; }
  virtual void PlayCollectAnimation() = 0;
  virtual PowerUpType GetPowerUpType() const = 0;
  std::unique_ptr<PowerupEffect> GetPowerupEffect() const;

 protected:
  ItemCollectedParticle* CreateItemCollectedParticle() override;
  void OnCollect() override;

 private:
  IPowerUpable* powerUpTarget = nullptr;
};

}  // namespace tarvik
