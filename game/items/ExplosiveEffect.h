#pragma once
// Explosive: every missile in the air explodes and missile creation pauses for 5 s.
#include "items/PowerupEffect.h"

namespace tarvik {

class ExplosiveEffect : public PowerupEffect {
 public:
  static constexpr float DURATION = 5.0f;
  static constexpr float SHAKE_FORCE = 0.85f;
  static constexpr int SHAKE_REPEAT = 5;

  ExplosiveEffect() : PowerupEffect(DURATION, PowerUpType::EXPLOSIVE) {}
  void Apply() override;
  // Switches creation back on only within the run that switched it off: after a run has ended
  // (or a new one begun) the scheduler's state belongs to that run.
  void Stop() override;

 private:
  unsigned appliedInRun = 0;
  bool creationPaused = false;
};

}  // namespace tarvik
