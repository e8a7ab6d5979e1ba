#pragma once
// A missile copied from its kind's template, launched at the aircraft and moved by the physics
// engine along its nose. It burns out after its life time (shrinking away) or explodes on contact
// with the aircraft, another missile or a barrier, and tells its launcher once when its
// destruction begins.
#include <memory>

#include "core/EventManager.h"
#include "core/IFixedUpdatable.h"
#include "core/IGameStateObserver.h"
#include "core/ITimeControlled.h"
#include "core/IUpdatable.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "flight/IExplosive.h"
#include "items/IndicableObject.h"
#include "missiles/MissileTrailController.h"
#include "missiles/MissileType.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace tarvik {

class IMissileController;

class BaseMissile : public IndicableObject,
                    public IFixedUpdatable,
                    public IGameStateObserver,
                    public ITimeControlled,
                    public IExplosive,
                    public IEventDispatcher {
 public:
  static constexpr float SHRINK_DURATION = 0.8f;

  // Set in the scene on each template.
  MissileType missileType = MissileType::TARGET_FOLLOW;
  float movementSpeed = 0.0f;
  // Height of the trail template's sprite: the spacing of the trail pieces.
  float missleTrailTemplateHeight = 0.5f;

  ~BaseMissile() override;

  // Engine hooks: creation, first start, destruction, contacts.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnPause() override;
  void OnUnpause() override;
  void OnTimeScaleChange(float timeScale) override;
  void OnExplode() override;

  void Show() override;
  void Hide() override;
  IndicatorType GetIndicatorType() const override { return IndicatorType::POINTER; }

  virtual void Init(IMissileController* controller, engine::Transform* target, engine::Vector2 position,
                    engine::Transform* parent);
  virtual float GetInitialLifeTime() = 0;

  void Destroy(bool exploded);
  void InstantDestroy();

  MissileType GetMissileType() const { return missileType; }
  float GetMovementSpeed() const { return movementSpeed; }
  float GetTrailTemplateHeight() const { return missleTrailTemplateHeight; }
  engine::Vector2 GetPosition() const;
  engine::Transform* GetParent() const;
  float GetRotation() const;
  engine::Vector2 GetNoseDirection() const;
  bool IsDestroying() const { return destroying; }
  bool IsDestroyedOnMissleHit() const { return destroyedOnMissleHit; }
  void SetDestroyedOnMissleHit(bool value) { destroyedOnMissleHit = value; }
  float GetLifeTime() const { return lifeTime; }
  float GetLocalTimeScale() const { return localTimeScale; }
  engine::Transform* GetTarget() const { return target.Get(); }
  engine::Rigidbody2D* GetPhysicsBody() const { return physicsBody; }

 protected:
  // Points the nose along `direction`; a zero direction leaves the nose as it was.
  void SetNoseDirection(engine::Vector2 direction);
  void OnMissileCollision(BaseMissile& other);
  void Explode();

  engine::Handle<engine::Transform> target;
  engine::Rigidbody2D* physicsBody = nullptr;
  float lifeTime = 0.0f;
  bool destroying = false;
  bool destroyedOnMissleHit = false;
  std::unique_ptr<MissileTrailController> trailController;
  engine::Vector2 velocityCache;
  IMissileController* missileController = nullptr;
  float localTimeScale = 1.0f;

 private:
  void Unregister();

  bool registered = false;
};

}  // namespace tarvik
