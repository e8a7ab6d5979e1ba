#pragma once
// An explosion taken from its pool: plays its animation and, when that has run its length, calls
// back the object that exploded and returns to the pool.
#include <string>

#include "core/IGameStateObserver.h"
#include "core/IUpdatable.h"
#include "core/PoolableObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Transform;
namespace render {
class SpriteAnimator;
}
}  // namespace engine

namespace tarvik {

class IExplosive;

class BaseExplosion : public PoolableObject, public IUpdatable, public IGameStateObserver {
 public:
  // Set in the scene: the animation player and the length of the animation it plays.
  engine::render::SpriteAnimator* animator = nullptr;
  float animationLength = 0.5f;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;
  void OnPause() override;
  void OnUnpause() override;
  virtual void Init(IExplosive* target, engine::Vector2 position, engine::Transform* parent);
  void Init(IExplosive* target, engine::Vector2 position) { Init(target, position, nullptr); }
  virtual void OnExplosionAnimationComplete() = 0;

  float GetLifeTime() const { return lifeTime; }
  bool IsDestroying() const { return isDestroying; }

 protected:
  float lifeTime = 0.0f;
  bool isDestroying = false;
  IExplosive* target = nullptr;
  // Set when the target is a scene object, so a target removed meanwhile is not called.
  engine::Handle<engine::Object> targetObject;
  bool hasTargetObject = false;
};

class MissleExplosion : public BaseExplosion {
 public:
  static inline const std::string POOL_ID = "missile explosion";
  void OnExplosionAnimationComplete() override {}
};

class PlayerExplosion : public BaseExplosion {
 public:
  static inline const std::string POOL_ID = "player explosion";
  void OnExplosionAnimationComplete() override {}
};

}  // namespace tarvik
