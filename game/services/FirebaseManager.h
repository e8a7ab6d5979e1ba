#pragma once
// Prepares the cloud services at start-up (dependency check, crash-report user id) and tells its
// one-shot observer, on the main loop, whether that worked.
#include <memory>

#include "services/IFirebaseObserver.h"

namespace tarvik {

class FirebaseManager {
 public:
  static FirebaseManager* GetInstance();
  // Drops the instance (tests).
  static void ResetInstance();

  // Stores the observer and starts the asynchronous check; the answer arrives on a later frame.
  void Init(IFirebaseObserver* observer);
  bool IsInitialized() const { return initialized; }

 private:
  FirebaseManager() = default;
  void OnCheckComplete(bool available);

  bool initialized = false;
  bool hasApp = false;
  IFirebaseObserver* observer = nullptr;
  // Bumped by every Init and reset, so an answer for an earlier check or instance is dropped.
  unsigned generation = 0;
};

}  // namespace tarvik
