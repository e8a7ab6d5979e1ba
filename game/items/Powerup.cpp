/*
 * Turns a trigger contact into a collected power-up. The touching object's IPowerUpable becomes
 * the target, and if BeginCollect agrees, the event and the kind's own animation hook come before
 * a new effect is handed to the target's controller.
 */
#include "items/Powerup.h"

#include "core/CustomEvent.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/IPowerUpable.h"
#include "items/ItemCollectedParticle.h"
#include "items/PowerUpController.h"
#include "items/PowerUpEffectFactory.h"

namespace tarvik {

void Powerup::OnTriggerEnter2D(engine::Collider2D& other) {
  // A collider with a rigid body is traced to that body's object, so a hit on a child collider
  // still finds the collector.
  engine::GameObject* body = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  auto* collector = body->GetComponentInParent<IPowerUpable>();
  if (!collector) return;
  powerUpTarget = collector;
  OnCollect();
}

std::unique_ptr<PowerupEffect> Powerup::GetPowerupEffect() const {
  return PowerUpEffectFactory::CreatePowerUpEffect(GetPowerUpType());
}

ItemCollectedParticle* Powerup::CreateItemCollectedParticle() {
  return ItemCollectedParticle::Take(ItemCollectedParticle::POWERUP_POOL_ID);
}

void Powerup::OnCollect() {
  if (!BeginCollect()) return;
  GameItem::OnCollect();
  EventManager::Dispatch(CustomEvent::POWERUP_COLLECTED, this);
  PlayCollectAnimation();
  if (!powerUpTarget) return;
  if (PowerUpController* controller = powerUpTarget->GetPowerUpController()) controller->ApplyPowerUp(GetPowerupEffect());
}

}  // namespace tarvik
