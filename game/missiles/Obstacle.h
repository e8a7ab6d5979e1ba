#pragma once
// Stationary hazards of campaign missions, initialised by the mission objective with the aircraft.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace engine {
class Rigidbody2D;
}

namespace tarvik {

class Obstacle : public engine::Behaviour {
 public:
  explicit Obstacle(uint32_t engineCalls = engine::kNoEngineCalls) : engine::Behaviour(engineCalls) {}
  virtual void OnInit(engine::Transform* newTarget) { target = newTarget; }
  // Its objective became the mission's current one.
  virtual void OnObjectiveStart() {}
  virtual void OnObjectiveComplete() = 0;
  virtual void OnObjectiveRestart() = 0;
  engine::Transform* GetTarget() const { return target.Get(); }

 protected:
  engine::Handle<engine::Transform> target;
};

class CannonBall : public engine::Behaviour {
 public:
  static constexpr float VELOCITY_X = 8.0f;

  // Engine update: a ball far from its cannon has left the play area and is removed.
  CannonBall() : engine::Behaviour(engine::kEngineUpdate) {}

  // Set in the scene.
  engine::Rigidbody2D* physicsBody = nullptr;
  float range = 60.0f;

  void Update() override;
};

// Fires a ball along its barrel (its right axis) every 1.15 s, also while the game is paused, as
// long as it is in the sky (its mission is played). A restart of its objective clears its balls.
class Cannon : public Obstacle {
 public:
  static constexpr float FIRE_DELAY = 1.15f;

  Cannon() : Obstacle(engine::kEngineUpdate) {}

  // Set in the scene.
  engine::Template<CannonBall> cannonBallTemplate;
  engine::Vector2 cannonBallLocalPosition;

  void OnObjectiveComplete() override {}
  void OnObjectiveRestart() override;
  void Update() override;
  int GetFiredCount() const { return firedCount; }

 private:
  void Fire();
  float fireElapsedTime = 0.0f;
  int firedCount = 0;
};

class Player;
class MissleTargetFollow;

// Destroys what touches it: the aircraft takes a hit, a homing missile explodes.
class ObstacleTile : public engine::Behaviour {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerCollision(Player* player);
  void OnMissileCollision(MissleTargetFollow* missile);
};

}  // namespace tarvik
