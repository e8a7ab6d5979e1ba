#pragma once
// The scene's Box2D world: no gravity, no sleeping (sleeping bodies stop updating contacts).
//
// Each fixed step: transforms the game moved are pushed to their bodies, the world steps, and the
// bodies that moved write their positions back. Trigger begin/end contacts are only queued while
// Box2D runs; DispatchTriggers delivers them afterwards to every behaviour (enabled or not, so a
// contact can enable one) on both objects: the collider's and its body's. Objects destroyed or
// deactivated since are skipped, and a pair whose collider is gone is dropped.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Object.h"

class b2World;

namespace engine {

class Scene;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float dt);
  void DispatchTriggers();

  // Re-runs the layer filter for every fixture on either layer; contacts between layers that no
  // longer collide end (with a trigger exit) at the next step.
  void RefilterLayers(int layerA, int layerB);

  size_t bodyCount() const;
  // Pairs proxies touched outside the step (after a filter change).
  void FindNewContacts();
  size_t pendingTriggerCount() const { return events_.size(); }

  // Engine side: the components that own bodies and fixtures.
  b2World& world() { return *world_; }
  void QueueTrigger(Collider2D* a, Collider2D* b, bool enter);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void RegisterStatic(Collider2D& collider);
  // A collider whose nearest body changed (its object was moved to another parent) re-attaches
  // after the push, outside the loops over the bodies.
  void QueueReattach(Collider2D& collider);
  void UnregisterStatic(Collider2D& collider);

 private:
  struct TriggerEvent {
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    bool enter;
  };
  struct Callbacks;

  void Deliver(Collider2D& self, Collider2D& other, bool enter);

  Scene& scene_;
  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> statics_;
  std::vector<TriggerEvent> events_;
  std::vector<Handle<Collider2D>> reattach_;
};

}  // namespace engine
