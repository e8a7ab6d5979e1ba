#pragma once
// One fading piece of a missile's trail, pooled.
#include <string>

#include "core/IUpdatable.h"
#include "core/PoolableObject.h"
#include "engine/Math.h"

namespace engine {
class Transform;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

namespace tarvik {

class MissleTrail : public PoolableObject, public IUpdatable {
 public:
  static constexpr float DEFAULT_LIFE_TIME = 2.5f;
  static inline const std::string POOL_ID = "missile trail";

  // Set in the scene (may be absent in bare test scenes).
  engine::render::SpriteRenderer* trailSpriteRenderer = nullptr;
  float height = 0.5f;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;
  void Init(engine::Vector2 position, float rotation, engine::Transform* parent);
  void Destroy();
  float GetHeight() const { return height; }
  float GetRemainingLifeTime() const { return remainingLifeTime; }
  bool IsDestroying() const { return destroying; }

 private:
  float remainingLifeTime = DEFAULT_LIFE_TIME;
  bool destroying = false;
};

}  // namespace tarvik
