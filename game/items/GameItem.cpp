/*
 * Handles an item from placement to collection. Contact with the player leads to OnCollect, which
 * plays the particle, tells the handler and removes the item; subclasses supply the particle and
 * may override the steps.
 */
#include "items/GameItem.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "items/ItemCollectedParticle.h"
#include "items/ItemHandler.h"

namespace tarvik {

void GameItem::Init(ItemHandler* newHandler, engine::Vector2 position, engine::Transform* parent) {
  handler = newHandler;
  transform()->SetPosition(position);
  transform()->SetParent(parent, false);
}

void GameItem::OnTriggerEnter2D(engine::Collider2D& other) {
  // The tag may sit on the rigidbody's object while the contact comes from a collider on a child,
  // so both are checked.
  engine::GameObject* body = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  if (body->CompareTag("Player") || other.CompareTag("Player")) OnCollect();
}

bool GameItem::BeginCollect() {
  if (collected || gameObject()->IsDestroyQueued()) return false;
  collected = true;
  return true;
}

void GameItem::OnCollect() {
  if (ItemCollectedParticle* particle = CreateItemCollectedParticle()) {
    particle->Init(transform()->position(), transform()->parent());
  }
  // The handler is told before the item is destroyed, so it still receives a live object.
  if (ItemHandler* h = handler.Get()) h->OnItemCollected(this);
  Destroy();
}

void GameItem::Destroy() { engine::Destroy(gameObject()); }

}  // namespace tarvik
