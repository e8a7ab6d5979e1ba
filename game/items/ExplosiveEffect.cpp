/*
 * Clears the sky once and holds missile creation back until Stop. Apply destroys the missiles,
 * pauses creation and remembers the run's serial, then adds shake, sound and a pooled ring at the
 * target. Stop uses the remembered state to decide whether creation may resume.
 */
#include "items/ExplosiveEffect.h"

#include "core/CustomEvent.h"
#include "core/PoolManager.h"
#include "flight/CameraController.h"
#include "flight/IPowerUpable.h"
#include "items/EmpView.h"
#include "missiles/MissileManager.h"
#include "services/AudioManager.h"

namespace tarvik {

void ExplosiveEffect::Apply() {
  PowerupEffect::Apply();
  EventManager::Dispatch(CustomEvent::EXPLOSIVE_POWERUP_USED, this);
  if (MissileManager* missiles = MissileManager::GetInstance()) {
    missiles->DestroyMissiles(false);
    missiles->DisableMissileCreation(false);
    appliedInRun = missiles->GetRunSerial();
    creationPaused = missiles->IsRunActive();
  }
  if (CameraController* camera = CameraController::GetInstance()) camera->Shake(SHAKE_FORCE, SHAKE_REPEAT);
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayExplosion();
  PoolManager* pools = PoolManager::GetInstance();
  PoolableObject* pooled = pools ? pools->GetObjectById(EmpView::POOL_ID) : nullptr;
  if (auto* ring = dynamic_cast<EmpView*>(pooled)) {
    IPowerUpable* t = GetTarget();
    ring->Init(t ? t->GetPosition() : engine::Vector2{}, t ? t->GetPlacement() : nullptr);
  } else if (pooled) {
    // A pooled object that is not a ring goes straight back, so it is not lost to the pool.
    pools->ReleaseToPool(pooled);
  }
}

void ExplosiveEffect::Stop() {
  // Clearing the flag makes a second Stop, or one without a pause in a live run, do nothing.
  if (!creationPaused) return;
  creationPaused = false;
  MissileManager* missiles = MissileManager::GetInstance();
  if (missiles && missiles->IsRunActive() && missiles->GetRunSerial() == appliedInRun) missiles->EnableMissileCreation();
}

}  // namespace tarvik
