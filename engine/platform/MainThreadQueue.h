#pragma once
// Work handed to the main loop from anywhere (a service thread, a callback that must not run
// inside the caller): run in order at the next PlatformServices tick.
#include <functional>

namespace engine::platform {

class MainThreadQueue {
 public:
  // Thread-safe.
  static void Post(std::function<void()> work);
  // Runs what was posted before this call (main thread); work posted meanwhile waits a frame.
  static void Drain();
  static void Clear();
  static size_t Pending();
};

}  // namespace engine::platform
