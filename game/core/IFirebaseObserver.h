#pragma once

namespace tarvik {

// Told when the analytics and crash-report service has finished starting, on the main thread.
class IFirebaseObserver {
 public:
  virtual ~IFirebaseObserver() = default;
  virtual void OnFirebaseInitializationComplete(bool success) = 0;
};

}  // namespace tarvik
