#pragma once
// Base of every collectable in the sky (tokens, power-ups). Flying through it collects it: its
// particle plays where it was, its handler forgets it (and may make the next one) and the item goes.
#include "engine/Math.h"
#include "engine/Object.h"
#include "items/IndicableObject.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace tarvik {

class ItemHandler;
class ItemCollectedParticle;

class GameItem : public IndicableObject {
 public:
  explicit GameItem(uint32_t engineCalls = engine::kNoEngineCalls) : IndicableObject(engineCalls) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Placed at `position` in the world, then hung under `parent` with those coordinates taken as
  // local ones (the container follows nothing, so the two agree in the game).
  virtual void Init(ItemHandler* handler, engine::Vector2 position, engine::Transform* parent);
  virtual void Destroy();

  ItemHandler* GetHandler() const { return handler.Get(); }
  bool IsCollected() const { return collected; }

 protected:
  // The pooled particle to play where the item was collected, or null.
  virtual ItemCollectedParticle* CreateItemCollectedParticle() = 0;
  virtual void OnCollect();
  // True once per item: two contacts in one physics step must not collect it twice.
  bool BeginCollect();

 private:
  engine::Handle<ItemHandler> handler;
  bool collected = false;
};

}  // namespace tarvik
