/*
 * Plays a pooled burst and returns it when its time is up. Take fetches the object and Init places
 * it and starts the effect; OnActivate resets the clock that Update runs against the effect's
 * longest particle lifetime.
 */
#include "items/ItemCollectedParticle.h"

#include "core/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleEmitter.h"

namespace tarvik {

void ItemCollectedParticle::Init(engine::Vector2 position, engine::Transform* parent) {
  transform()->SetPosition(position);
  transform()->SetParent(parent, false);
  if (collectedParticleSystem) {
    // Particles left from an earlier use are dropped before the new burst starts.
    collectedParticleSystem->Clear();
    collectedParticleSystem->Play();
  }
}

ItemCollectedParticle* ItemCollectedParticle::Take(const char* poolId) {
  PoolManager* pools = PoolManager::GetInstance();
  PoolableObject* pooled = pools ? pools->GetObjectById(poolId) : nullptr;
  auto* particle = dynamic_cast<ItemCollectedParticle*>(pooled);
  // An object of another type goes back at once, or its pool would lose it.
  if (!particle && pooled) pools->ReleaseToPool(pooled);
  return particle;
}

void ItemCollectedParticle::OnActivate() {
  PoolableObject::OnActivate();
  isDestrying = false;
  elapsedTime = 0.0f;
  // The longest a particle of the effect can live.
  lifeTime = collectedParticleSystem ? collectedParticleSystem->settings().lifetimeMax : 0.0f;
}

void ItemCollectedParticle::Update() {
  if (isDestrying) return;
  elapsedTime += engine::Time::deltaTime();
  if (elapsedTime < lifeTime) return;
  // Set before the release, so a further Update before the next activation cannot release it
  // twice. Without an emitter the lifetime is 0 and the first Update gets here.
  isDestrying = true;
  if (collectedParticleSystem) collectedParticleSystem->Clear();
  if (PoolManager* pools = PoolManager::GetInstance()) pools->ReleaseToPool(this);
}

}  // namespace tarvik
