/*
 * Ties the device services to the scene through one component: Ensure creates it, Update ticks the
 * services with unscaled time, and the pause event sets the notification service's background
 * flag. Its destructor ends the instance and empties the main-thread queue.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/LocalProfileService.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/SandboxAppStore.h"

namespace engine::platform {
namespace {
PlatformServices* g_instance = nullptr;
}

PlatformServices::~PlatformServices() {
  // Only the registered instance may clear the queue; destroying another one must not drop answers
  // still wanted.
  if (g_instance != this) return;
  g_instance = nullptr;
  // Answers still queued were asked for by the scene that is going away; the next scene must not
  // receive them.
  MainThreadQueue::Clear();
}

PlatformServices* PlatformServices::Ensure(Scene& scene) {
  if (g_instance) return g_instance;
  g_instance = scene.CreateGameObject("PlatformServices")->AddComponent<PlatformServices>();
  return g_instance;
}

PlatformServices* PlatformServices::GetInstance() { return g_instance; }

void PlatformServices::TickAll(float unscaledDeltaTime) {
  // Drained first, so answers due this frame have changed the services' state before they tick and
  // draw.
  MainThreadQueue::Drain(unscaledDeltaTime);
  HouseAdNetwork::Tick(unscaledDeltaTime);
  NotificationService::Tick();
  ReviewService::Tick(unscaledDeltaTime);
  SandboxAppStore::Tick(unscaledDeltaTime);
  LocalProfileService::Tick(unscaledDeltaTime);
}

void PlatformServices::Update() { TickAll(Time::unscaledDeltaTime()); }

void PlatformServices::OnApplicationPause(bool paused) { NotificationService::SetInBackground(paused); }

void PlatformServices::ResetAll() {
  HouseAdNetwork::Reset();
  CloudServices::Reset();
  NotificationService::Reset();
  ReviewService::Reset();
  SandboxAppStore::Reset();
  LocalProfileService::Reset();
  // Comes last, so that work queued up to the end of the resets is dropped as well.
  MainThreadQueue::Clear();
}

}  // namespace engine::platform
