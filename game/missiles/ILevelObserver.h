/*
 * Callback through which LevelManager passes on its current level.
 */
#pragma once

namespace tarvik {

class ILevelObserver {
 public:
  virtual ~ILevelObserver() = default;
  virtual void OnLevelChange(int level) = 0;
};

}  // namespace tarvik
