/*
 * Forwards the engine's three update calls to the matching list of registered objects, unless the
 * game is paused. After the late walk it also closes the run recorder's frame, so paused frames
 * add no survival time.
 */
#include "core/UpdateManager.h"

#include "core/GameManager.h"
#include "core/PauseManager.h"
#include "core/RunRecorder.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "flight/Player.h"

namespace tarvik {
namespace {
UpdateManager* g_instance = nullptr;
}

UpdateManager::UpdateManager() : engine::Behaviour(engine::kEngineUpdate | engine::kEngineLateUpdate | engine::kEngineFixedUpdate) {
  g_instance = this;
}

UpdateManager::~UpdateManager() {
  // Clears the pointer only if it is still this manager's, because a manager constructed later has
  // already replaced it.
  if (g_instance == this) g_instance = nullptr;
}

UpdateManager* UpdateManager::GetInstance() { return g_instance; }

void UpdateManager::AddUpdatable(IUpdatable* updatable) { updatables.Add(updatable); }
void UpdateManager::AddFixedUpdatable(IFixedUpdatable* fixedUpdatable) { fixedUpdatables.Add(fixedUpdatable); }
void UpdateManager::AddLateUpdatable(ILateUpdatable* lateUpdatable) { lateUpdatables.Add(lateUpdatable); }
void UpdateManager::RemoveUpdatable(IUpdatable* updatable) { updatables.Remove(updatable); }
void UpdateManager::RemoveFixedUpdatable(IFixedUpdatable* fixedUpdatable) { fixedUpdatables.Remove(fixedUpdatable); }
void UpdateManager::RemoveLateUpdatable(ILateUpdatable* lateUpdatable) { lateUpdatables.Remove(lateUpdatable); }

void UpdateManager::Reserve(size_t count) {
  updatables.Reserve(count);
  fixedUpdatables.Reserve(count);
  lateUpdatables.Reserve(count);
}

void UpdateManager::Update() {
  // Checked once before the walk, so a pause set by one object still lets the rest of this walk
  // run.
  if (PauseManager::IsPaused()) return;
  updatables.Walk([](IUpdatable* o) { o->OnUpdate(); });
}

void UpdateManager::FixedUpdate() {
  if (PauseManager::IsPaused()) return;
  fixedUpdatables.Walk([](IFixedUpdatable* o) { o->OnFixedUpdate(); });
}

void UpdateManager::LateUpdate() {
  if (PauseManager::IsPaused()) return;
  lateUpdatables.Walk([](ILateUpdatable* o) { o->OnLateUpdate(); });
  // Comes after the walk, so a run that ended in a late update gets no time for this frame.
  if (RunRecorder::InRun()) {
    const GameManager* gm = GameManager::GetInstance();
    const Player* player = gm ? gm->GetPlayer() : nullptr;
    // A non-null player implies a non-null gm, which is why the order of these conditions makes
    // the IsPlaying call valid.
    RunRecorder::EndOfFrame(player && player->gameObject()->activeSelf() && gm->IsPlaying(), engine::Time::deltaTime());
  }
}

}  // namespace tarvik
