#pragma once

namespace tarvik {

// Told by the game manager when the game is paused and unpaused, to freeze bodies and animations.
class IGameStateObserver {
 public:
  virtual ~IGameStateObserver() = default;
  virtual void OnPause() = 0;
  virtual void OnUnpause() = 0;
};

}  // namespace tarvik
