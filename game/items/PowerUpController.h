#pragma once
// The aircraft's running power-up effects: at most one per kind; a new effect of a kind replaces the
// running one with a fresh full duration.
#include <memory>
#include <vector>

#include "core/IUpdatable.h"
#include "items/PowerUpType.h"
#include "items/PowerupEffect.h"

namespace tarvik {

class IPowerUpable;

class PowerUpController : public IUpdatable {
 public:
  explicit PowerUpController(IPowerUpable* target) : target(target) {}
  ~PowerUpController() override;
  PowerUpController(const PowerUpController&) = delete;
  PowerUpController& operator=(const PowerUpController&) = delete;

  void Init();
  void Destroy();

  void ApplyPowerUp(std::unique_ptr<PowerupEffect> effect);
  void OnPowerUpEnd(PowerUpType type);
  PowerupEffect* GetCurrentPowerUpEffectByPowerUpType(PowerUpType type) const;
  // Stops every running effect without telling the target.
  void StopAll();
  size_t RunningCount() const { return powerUpEffects.size(); }

  void OnUpdate() override;

 private:
  std::vector<std::unique_ptr<PowerupEffect>>::iterator Find(PowerUpType type);
  void Drop(std::vector<std::unique_ptr<PowerupEffect>>::iterator it);

  std::vector<std::unique_ptr<PowerupEffect>> powerUpEffects;
  IPowerUpable* target;
  // Effects ended during a pass live until the pass is over: an effect may end itself.
  std::vector<std::unique_ptr<PowerupEffect>> ended;
  std::vector<PowerupEffect*> pass;
  int walking = 0;
};

}  // namespace tarvik
