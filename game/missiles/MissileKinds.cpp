/*
 * Gives each missile kind its steering on top of BaseMissile. The homing kinds turn their nose
 * towards the target on every update, while the straight kinds aim once in Init and then keep that
 * heading. All of them run the base step first and leave the nose alone when there is no target.
 */
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "missiles/MissleTargetFollow.h"
#include "missiles/StraightMoveMissile.h"

namespace tarvik {

void MissleTargetFollow::Init(IMissileController* controller, engine::Transform* t, engine::Vector2 position,
                              engine::Transform* parent) {
  BaseMissile::Init(controller, t, position, parent);
  // Drawn per launch, so missiles from one template turn at different rates.
  rotationSpeed = engine::Random::RangeF(minRotationSpeed, maxRotationSpeed);
}

float MissleTargetFollow::GetInitialLifeTime() { return engine::Random::RangeF(MIN_LIFE_TIME, MAX_LIFE_TIME); }

void MissleTargetFollow::OnUpdate() {
  BaseMissile::OnUpdate();
  engine::Transform* t = target.Get();
  if (!t) return;
  engine::Vector2 d = t->position() - GetPosition();
  if (d.SqrMagnitude() <= 0.0f) return;
  // The clamp keeps a long frame from turning past the target. At rotation speed 2, time scale 1
  // and a 0.02 second frame the share is 0.04, so a nose 90 degrees off turns 3.6 degrees.
  float fraction = engine::Mathf::Clamp01(rotationSpeed * localTimeScale * engine::Time::deltaTime());
  // Turning by a share of the angle between nose and target is the planar spherical interpolation.
  float current = transform()->rotation();
  // Rotation 0 points up and grows counter-clockwise: a target straight to the right gives -90.
  // DeltaAngle then takes the short way round, so 170 to -170 is a turn of 20 degrees.
  float wanted = std::atan2(-d.x, d.y) * engine::Mathf::Rad2Deg;
  transform()->SetRotation(current + engine::Mathf::DeltaAngle(current, wanted) * fraction);
}

void TutorialMissile::OnUpdate() {
  MissleTargetFollow::OnUpdate();
  engine::Transform* t = target.Get();
  if (!t) return;
  // Replaces the template's speed on every update while there is a target: 15 within 10 units of
  // it, 16 beyond.
  movementSpeed = engine::Vector2::Distance(t->position(), GetPosition()) <= 10.0f ? 15.0f : 16.0f;
}

void StraightMoveMissile::Init(IMissileController* controller, engine::Transform* t, engine::Vector2 position,
                               engine::Transform* parent) {
  BaseMissile::Init(controller, t, position, parent);
  if (t) SetNoseDirection(t->position() - GetPosition());
}

void LatitudinalMovementMissile::Init(IMissileController* controller, engine::Transform* t, engine::Vector2 position,
                                      engine::Transform* parent) {
  BaseMissile::Init(controller, t, position, parent);
  // Only the horizontal offset counts, so the missile flies level to the side the target is on.
  // With the target exactly above or below, the direction is zero.
  if (t) SetNoseDirection({t->position().x - GetPosition().x, 0.0f});
}

void LongitudinalMovementMissile::Init(IMissileController* controller, engine::Transform* t, engine::Vector2 position,
                                       engine::Transform* parent) {
  BaseMissile::Init(controller, t, position, parent);
  // The vertical counterpart: straight up or down, whatever the horizontal offset.
  if (t) SetNoseDirection({0.0f, t->position().y - GetPosition().y});
}

}  // namespace tarvik
