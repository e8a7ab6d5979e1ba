/*
 * Switches collisions between two whole layers off in Apply and on again in Stop, and tells the
 * target if it is an IGhost. The layer setting is global to the physics, so each Apply needs its
 * Stop.
 */
#include "items/GhostPowerUpEffect.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "flight/IGhost.h"

namespace tarvik {
namespace {
void IgnorePlayerAndMissiles(bool ignore) {
  const int player = engine::LayerMask::NameToLayer("Player");
  const int missile = engine::LayerMask::NameToLayer("Missile");
  // NameToLayer gives -1 for an undefined layer, which must not reach the physics call.
  if (player >= 0 && missile >= 0) engine::Physics2D::IgnoreLayerCollision(player, missile, ignore);
}
}  // namespace

void GhostPowerUpEffect::Apply() {
  PowerupEffect::Apply();
  IgnorePlayerAndMissiles(true);
  if (auto* ghost = dynamic_cast<IGhost*>(GetTarget())) ghost->OnBecameGhost();
}

void GhostPowerUpEffect::Stop() {
  IgnorePlayerAndMissiles(false);
  if (auto* ghost = dynamic_cast<IGhost*>(GetTarget())) ghost->OnTurnBackFromGhost();
}

}  // namespace tarvik
