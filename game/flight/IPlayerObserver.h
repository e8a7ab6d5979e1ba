#pragma once

namespace tarvik {

// Told when the aircraft's explosion has played out after a hit without shield.
class IPlayerObserver {
 public:
  virtual ~IPlayerObserver() = default;
  virtual void OnPlayerDefeated() = 0;
};

}  // namespace tarvik
