#pragma once
// The burst where an item was collected: a pooled particle effect that goes back to its pool once
// its particles have lived out.
#include "core/PoolableObject.h"
#include "engine/Math.h"

namespace engine::render {
class ParticleEmitter;
}

namespace tarvik {

class ItemCollectedParticle : public PoolableObject {
 public:
  static constexpr const char* TOKEN_POOL_ID = "token particle";
  static constexpr const char* POWERUP_POOL_ID = "powerup particle";

  ItemCollectedParticle() : PoolableObject(engine::kEngineUpdate) {}

  // Set in the template.
  engine::render::ParticleEmitter* collectedParticleSystem = nullptr;

  // Placed at `position` in the world, then hung under `parent` with those coordinates taken as local.
  void Init(engine::Vector2 position, engine::Transform* parent);
  // The pooled particle of that pool, or null when the scene has none.
  static ItemCollectedParticle* Take(const char* poolId);

  void OnActivate() override;
  void Update() override;

  float GetLifeTime() const { return lifeTime; }
  bool IsDestroying() const { return isDestrying; }

 private:
  float lifeTime = 0.0f;
  float elapsedTime = 0.0f;
  bool isDestrying = false;
};

}  // namespace tarvik
