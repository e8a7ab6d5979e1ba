#pragma once
// The player's aircraft: flies forward along its nose at a fixed speed, turns while a turn control
// is held, glides sideways on a small budget, and is destroyed by anything tagged "Missile" or
// "Barrier" unless a shield is up. Its look is the current aircraft's skin.
//
// One aircraft exists, created hidden by the game manager and re-initialised for every run.
#include <memory>
#include <vector>

#include "core/EventManager.h"
#include "core/IFixedUpdatable.h"
#include "core/IGameStateObserver.h"
#include "core/IUpdatable.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "flight/GlidingController.h"
#include "flight/IExplosive.h"
#include "flight/IGhost.h"
#include "flight/IGlidable.h"
#include "flight/IPlayerObserver.h"
#include "flight/IShieldable.h"
#include "flight/ISpeedUpable.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace tarvik {

class Aircraft;
class PlayerSkin;
class PowerUpController;

class Player : public engine::Behaviour,
               public IUpdatable,
               public IFixedUpdatable,
               public IGameStateObserver,
               public ISpeedUpable,
               public IShieldable,
               public IGlidable,
               public IExplosive,
               public IGhost,
               public IEventDispatcher {
 public:
  static constexpr float DEFAULT_MOVEMENT_SPEED = 14.0f;
  static constexpr float ROTATION_DEGREES_PER_SECONDS = 180.0f;
  static constexpr float GLIDING_SPEED = 42.0f;
  static constexpr float MAX_GLIDING_TIME = 0.5f;

  Player();
  ~Player() override;

  static Player* GetInstance();

  // Set in the scene (the aircraft template): the contact area and the body that moves it.
  engine::Collider2D* bodyCollider = nullptr;
  engine::Rigidbody2D* physicsBody = nullptr;

  // A fresh skin of `aircraft`, shown at `initialPosition` with the rotation kept.
  void Init(const Aircraft& aircraft, engine::Vector2 initialPosition);
  void Show();
  void Hide();
  // Hidden at the origin, heading reset, effects stopped; stays initialised.
  void Restart();

  // The in-game controls.
  void SetMoveToLeft(bool moveToLeft) { movingLeft = moveToLeft; }
  void SetMoveToRight(bool moveToRight) { movingRight = moveToRight; }
  bool IsMovingLeft() const { return movingLeft; }
  bool IsMovingRight() const { return movingRight; }
  void GlideLeft();
  void GlideRight();
  void StopGliding();
  float GetGlidingRemainingTimePercentage() const;
  GlidingController* GetGlidingController() { return glidingController.get(); }

  void RegisterObserver(IPlayerObserver* observer);
  void RemoveObserver(IPlayerObserver* observer);

  bool IsInitialized() const { return initialized; }
  bool IsHittable() const { return hittable; }
  PlayerSkin* GetSkin() const { return skin.Get(); }
  // The aircraft's heading in degrees (rotation about the axis facing the viewer).
  float GetHeading() const;

  // Struck by a missile, a barrier or an obstacle tile; ignored while the aircraft is hidden.
  void OnHit();

  // IPowerUpable
  engine::Vector2 GetPosition() const override;
  engine::Transform* GetPlacement() override;
  PowerUpController* GetPowerUpController() override { return powerUpController.get(); }
  void OnPowerUpStart(PowerUpType type) override;
  void OnPowerUpEnd(PowerUpType type) override;
  // ISpeedUpable
  float GetSpeed() const override { return movementSpeed; }
  void SetSpeed(float speed) override;
  // IShieldable
  void EnableShield() override;
  void DisableShield() override;
  bool IsShielded() const override { return !hittable; }
  // IGhost
  void OnBecameGhost() override;
  void OnTurnBackFromGhost() override;
  // IGlidable
  engine::Rigidbody2D* GetPhysicsBody() override { return physicsBody; }
  float GetGlidingSpeed() const override { return GLIDING_SPEED; }
  float GetMaxGlidingTime() const override { return MAX_GLIDING_TIME; }
  // IExplosive: the explosion has played out.
  void OnExplode() override;

  // IUpdatable, IFixedUpdatable, IGameStateObserver
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnPause() override;
  void OnUnpause() override;

  // Engine hooks.
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  float rotationAnglePerSecond = ROTATION_DEGREES_PER_SECONDS;
  float movementSpeed = DEFAULT_MOVEMENT_SPEED;
  bool hittable = true;
  std::unique_ptr<PowerUpController> powerUpController;
  std::unique_ptr<GlidingController> glidingController;
  bool movingLeft = false;
  bool movingRight = false;
  bool initialized = false;
  engine::Handle<PlayerSkin> skin;
  std::vector<IPlayerObserver*> observers;
  engine::Vector2 velocityCache{};
};

}  // namespace tarvik
