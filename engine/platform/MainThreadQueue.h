#pragma once
// Work handed to the main loop from anywhere (a service thread, a callback that must not run
// inside the caller): run in order at the next PlatformServices tick.
#include <functional>

namespace engine::platform {

class MainThreadQueue {
 public:
  // Thread-safe.
  static void Post(std::function<void()> work);
  // Runs at the first tick once `seconds` of unscaled frame time have passed (0: the next tick).
  static void PostAfter(float seconds, std::function<void()> work);
  // Advances the queue's clock and runs what is due and was posted before this call (main
  // thread); work posted meanwhile waits a frame.
  static void Drain(float unscaledDeltaTime = 0.0f);
  static void Clear();
  static size_t Pending();
};

}  // namespace engine::platform
