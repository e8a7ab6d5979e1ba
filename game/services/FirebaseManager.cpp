/*
 * Runs the dependency check for the cloud services and passes its result to the waiting observer.
 * Init tags each check with a fresh number, and the callback compares that number before touching
 * the instance.
 */
#include "services/FirebaseManager.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Device.h"

namespace tarvik {
namespace {
std::unique_ptr<FirebaseManager>& Instance() {
  static std::unique_ptr<FirebaseManager> instance;
  return instance;
}
// Kept outside the instance so it survives a reset; a new instance can then never match an old
// check's number.
unsigned& Generations() {
  static unsigned g = 0;
  return g;
}
}  // namespace

FirebaseManager* FirebaseManager::GetInstance() {
  if (!Instance()) Instance().reset(new FirebaseManager());
  return Instance().get();
}

void FirebaseManager::ResetInstance() {
  ++Generations();
  Instance().reset();
}

void FirebaseManager::Init(IFirebaseObserver* newObserver) {
  observer = newObserver;
  generation = ++Generations();
  const unsigned mine = generation;
  using engine::platform::CloudServices;
  // Captures the number, not this, since the instance may be deleted first. After two Inits
  // numbered 1 and 2, answer 1 is ignored.
  CloudServices::CheckAndFixDependenciesAsync([mine](CloudServices::DependencyStatus status) {
    // An answer for a check that was replaced, or for an instance that is gone, is dropped.
    if (!Instance() || Instance()->generation != mine || Generations() != mine) return;
    Instance()->OnCheckComplete(status == CloudServices::DependencyStatus::Available);
  });
}

void FirebaseManager::OnCheckComplete(bool available) {
  bool success = false;
  if (available) {
    hasApp = true;
    engine::platform::CloudServices::SetCrashlyticsUserId(engine::Device::GetUniqueIdentifier());
    success = true;
  }
  initialized = success;
  IFirebaseObserver* told = observer;
  // Cleared before the call, so the observer may start another Init from its callback.
  observer = nullptr;
  if (told) told->OnFirebaseInitializationComplete(success);
}

}  // namespace tarvik
