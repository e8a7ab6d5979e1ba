/*
 * Adds a sideways velocity while a glide is on and pays for it from a time budget. Glide and Stop
 * only change state; OnFixedUpdate does the push and OnUpdate the refill. The push is added to the
 * velocity the body already has, so the forward velocity must be set anew before each physics
 * step, or the pushes would add up.
 */
#include "flight/GlidingController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace tarvik {

GlidingController::GlidingController(IGlidable* glidableObject) : glidableObject(glidableObject) {
  remainingTime = glidableObject ? glidableObject->GetMaxGlidingTime() : 0.0f;
}

void GlidingController::GlideLeft() { Glide(GlidingDirection::LEFT); }
void GlidingController::GlideRight() { Glide(GlidingDirection::RIGHT); }

void GlidingController::Glide(GlidingDirection newDirection) {
  gliding = true;
  direction = newDirection;
}

void GlidingController::Stop() { gliding = false; }

void GlidingController::OnUpdate() {
  const float m = glidableObject->GetMaxGlidingTime();
  // With a maximum of 0.5 s and a rate of 0.03 this gives back 0.015 s per second, so an empty
  // budget takes about 33 s to fill. The min stops it at the maximum.
  if (remainingTime < m) remainingTime = std::min(m, remainingTime + m * recoveryRatePerSecond * engine::Time::deltaTime());
}

std::string GlidingController::DirectionName(GlidingDirection d) {
  switch (d) {
    case GlidingDirection::LEFT: return "LEFT";
    case GlidingDirection::RIGHT: return "RIGHT";
  }
  return std::to_string(static_cast<int>(d));
}

void GlidingController::OnFixedUpdate() {
  if (!gliding) return;
  if (remainingTime <= 0.0f) {
    gliding = false;
    return;
  }
  // A whole step is charged even when less is left: 0.01 s with a 0.02 s step ends at -0.01, and
  // the next step ends the glide.
  remainingTime -= engine::Time::fixedDeltaTime();
  engine::Transform* placement = glidableObject->GetPlacement();
  engine::Rigidbody2D* body = glidableObject->GetPhysicsBody();
  engine::Vector2 glide;
  switch (direction) {
    case GlidingDirection::RIGHT: glide = placement->right() * glidableObject->GetGlidingSpeed(); break;
    case GlidingDirection::LEFT: glide = -(placement->right() * glidableObject->GetGlidingSpeed()); break;
    default:
      engine::Log::Warning("[GlidingController]: {OnFixedUpdate} Direção " + DirectionName(direction) +
                           " não identificada. O movimento de gliding não será iniciado.");
      return;
  }
  if (body) body->SetVelocity(body->velocity() + glide);
}

float GlidingController::GetRemainingTimePercentage() const {
  return remainingTime / glidableObject->GetMaxGlidingTime() * 100.0f;
}

}  // namespace tarvik
