#pragma once
// The power-up source: an attempt every 5 to 20 s, each with at least a 3 percent chance, certain
// once the mandatory time has passed since the last power-up; that time starts at 180 s and grows
// by 30 s with every power-up, up to 400 s. One power-up at a time waits in the sky.
#include <vector>

#include "items/TimedItemHandler.h"

namespace tarvik {

class PowerUpItemHandler : public TimedItemHandler {
 public:
  static constexpr float MIN_MANDATORY_POWER_UP_CREATION_TIME = 180.0f;
  static constexpr float MAX_MANDATORY_POWER_UP_CREATION_TIME = 400.0f;
  static constexpr float MANDATORY_POWER_UP_CREATION_TIME_INCREMENT = 30.0f;
  static constexpr float MIN_POWER_UP_CREATION_DELAY = 5.0f;
  static constexpr float MAX_POWER_UP_CREATION_DELAY = 20.0f;
  static constexpr float POWER_UP_CREATION_RATE = 3.0f;
  static constexpr int MAX_POWER_UPS = 1;

  // Set in the scene: one template per power-up kind offered.
  std::vector<engine::Template<GameItem>> powerUpTemplates;

  void OnContinue() override {}

 protected:
  const engine::Template<GameItem>* GetItemTemplate() override;
  float GetMinMandatoryItemCreationTime() const override { return MIN_MANDATORY_POWER_UP_CREATION_TIME; }
  float GetMaxMandatoryItemCreationTime() const override { return MAX_MANDATORY_POWER_UP_CREATION_TIME; }
  float GetMandatoryItemCreationTimeChangeStep() const override { return MANDATORY_POWER_UP_CREATION_TIME_INCREMENT; }
  float GetMinItemCreationAttemptDelay() const override { return MIN_POWER_UP_CREATION_DELAY; }
  float GetMaxItemCreationAttemptDelay() const override { return MAX_POWER_UP_CREATION_DELAY; }
  int GetMaxItems() const override { return MAX_POWER_UPS; }
  float GetItemCreationRate() const override { return POWER_UP_CREATION_RATE; }
};

}  // namespace tarvik
