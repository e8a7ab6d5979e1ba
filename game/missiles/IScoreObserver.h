/*
 * Callback that delivers the score; LevelManager derives the level from it.
 */
#pragma once

namespace tarvik {

class IScoreObserver {
 public:
  virtual ~IScoreObserver() = default;
  virtual void OnScoreChange(int score) = 0;
};

}  // namespace tarvik
