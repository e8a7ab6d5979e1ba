/*
 * Receives the result of the cloud services' start-up as a single flag.
 */
#pragma once

namespace tarvik {

class IFirebaseObserver {
 public:
  virtual ~IFirebaseObserver() = default;
  virtual void OnFirebaseInitializationComplete(bool success) = 0;
};

}  // namespace tarvik
