/*
 * Runs the cannons, their balls and the tiles that destroy on touch. A cannon creates its balls as
 * children of its own transform, and both the ball's range check and the clearing on restart
 * depend on that parentage. Tiles sort what touches them by tag and pass the hit on to the
 * aircraft or the missile.
 */
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "missiles/MissileLinks.h"
#include "missiles/MissleTargetFollow.h"
#include "missiles/Obstacle.h"

namespace tarvik {

void Cannon::Update() {
  fireElapsedTime += engine::Time::deltaTime();
  if (fireElapsedTime >= FIRE_DELAY) {
    // Subtracting keeps the remainder, so the average rate holds: firing at 1.20 s leaves 0.05 s
    // towards the next ball. At most one ball leaves per update.
    fireElapsedTime -= FIRE_DELAY;
    Fire();
  }
}

void Cannon::Fire() {
  CannonBall* ball = cannonBallTemplate.Instantiate(transform());
  if (!ball) return;
  ++firedCount;
  ball->transform()->SetLocalPosition(cannonBallLocalPosition);
  ball->transform()->SetRotation(transform()->rotation());
  // Along the barrel: a turned cannon shoots where it points.
  if (ball->physicsBody) ball->physicsBody->SetVelocity(transform()->right() * CannonBall::VELOCITY_X);
}

void Cannon::OnObjectiveRestart() {
  // A restarted cannon waits a full FIRE_DELAY before its first ball; firedCount keeps counting
  // across restarts.
  fireElapsedTime = 0.0f;
  // Walks from the last child down, so a child leaving the list does not shift those still to be
  // visited.
  for (size_t i = transform()->childCount(); i-- > 0;) {
    engine::GameObject* child = transform()->GetChild(i)->gameObject();
    if (child->GetComponent<CannonBall>()) engine::Destroy(child);
  }
}

void CannonBall::Update() {
  engine::Transform* parent = transform()->parent();
  // Distance is measured from the cannon, or from the world origin for a ball without a parent.
  engine::Vector2 origin = parent ? parent->position() : engine::Vector2{};
  if (engine::Vector2::Distance(transform()->position(), origin) > range) engine::Destroy(gameObject());
}

void ObstacleTile::OnTriggerEnter2D(engine::Collider2D& other) {
  // The collider may sit on a child object, so the tag and components are looked up on the object
  // that holds the rigidbody, if there is one.
  engine::GameObject* body = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  if (body->CompareTag("Player")) {
    OnPlayerCollision(MissileLinks::PlayerOf(body));
  } else if (body->CompareTag("Missile")) {
    OnMissileCollision(body->GetComponent<MissleTargetFollow>());
  }
}

void ObstacleTile::OnPlayerCollision(Player* player) { MissileLinks::HitPlayer(player); }

// Null when the object tagged as a missile is not a homing one; such a missile is left alone.
void ObstacleTile::OnMissileCollision(MissleTargetFollow* missile) {
  if (missile) missile->Destroy(true);
}

}  // namespace tarvik
