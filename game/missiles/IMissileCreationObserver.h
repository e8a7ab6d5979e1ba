/*
 * Argument-free callback for whoever waits for missile creation to complete.
 */
#pragma once

namespace tarvik {

class IMissileCreationObserver {
 public:
  virtual ~IMissileCreationObserver() = default;
  virtual void OnMissileCreationComplete() = 0;
};

}  // namespace tarvik
