/*
 * Rates a completed mission by its duration: with a limit of 60, 60 gives three stars, 80 two and
 * 90 one.
 */
#include "modes/campaign/TimedMission.h"

namespace tarvik {

int TimedMission::GetStars(float missionDuration) const {
  if (!isComplete) return 0;
  if (missionDuration <= timeLimit) return 3;
  if (missionDuration <= timeLimit * TWO_STARS_MAX_TIME_INCREMENT_RATE) return 2;
  return 1;
}

}  // namespace tarvik
