#pragma once
// A mission against the clock: three stars within the time limit, two within 1.35 times it, one
// after that.
#include "modes/campaign/Mission.h"

namespace tarvik {

class TimedMission : public Mission {
 public:
  static constexpr float TWO_STARS_MAX_TIME_INCREMENT_RATE = 1.35f;

  // Set in the scene (seconds).
  float timeLimit = 60.0f;

  int GetStars(float missionDuration) const override;
};

}  // namespace tarvik
