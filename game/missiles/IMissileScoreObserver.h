/*
 * Callback that delivers a missile score as a whole number.
 */
#pragma once

namespace tarvik {

class IMissileScoreObserver {
 public:
  virtual ~IMissileScoreObserver() = default;
  virtual void OnMissileScoreChange(int missileScore) = 0;
};

}  // namespace tarvik
