/*
 * Runs one pooled explosion from activation to release. OnActivate subscribes it to game state and
 * updates, Init gives it a target and a full life time, and OnUpdate counts that down, calls the
 * target back and returns it to the pool. OnDeactivate undoes the subscriptions and forgets the
 * target, so the next use starts without the old one.
 */
#include "missiles/BaseExplosion.h"

#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteAnimator.h"
#include "flight/IExplosive.h"

namespace tarvik {

void BaseExplosion::OnActivate() {
  PoolableObject::OnActivate();
  isDestroying = false;
  if (GameManager* gm = GameManager::GetInstance()) gm->AddGameStateObserver(this);
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
  if (animator) animator->SetEnabled(true);
}

void BaseExplosion::OnDeactivate() {
  if (GameManager* gm = GameManager::GetInstance()) gm->RemoveGameStateObserver(this);
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
  if (animator) {
    animator->Play();
    animator->SetEnabled(false);
  }
  target = nullptr;
  targetObject.Reset();
  hasTargetObject = false;
  PoolableObject::OnDeactivate();
}

void BaseExplosion::Init(IExplosive* newTarget, engine::Vector2 position, engine::Transform* parent) {
  target = newTarget;
  auto* object = dynamic_cast<engine::Object*>(newTarget);
  targetObject = object;
  // Tells a target that was never an engine object, which may still be called, from one whose
  // handle has gone empty.
  hasTargetObject = object != nullptr;
  transform()->SetPosition(position);
  transform()->SetParent(parent, true);
  lifeTime = animationLength;
  if (animator) animator->Play();
}

void BaseExplosion::OnUpdate() {
  if (isDestroying) return;
  lifeTime -= engine::Time::deltaTime();
  if (lifeTime > 0.0f) return;
  // Set before the callbacks, so an update arriving during them cannot finish the explosion twice.
  isDestroying = true;
  bool targetGone = hasTargetObject && !targetObject;
  if (target && !targetGone) target->OnExplode();
  OnExplosionAnimationComplete();
  if (PoolManager* pm = PoolManager::GetInstance()) {
    pm->ReleaseToPool(this);
  } else {
    // With no pool to take it back, this still removes the subscriptions and the target.
    OnDeactivate();
  }
}

void BaseExplosion::OnPause() {
  if (animator) animator->SetEnabled(false);
}

void BaseExplosion::OnUnpause() {
  if (animator) animator->SetEnabled(true);
}

}  // namespace tarvik
