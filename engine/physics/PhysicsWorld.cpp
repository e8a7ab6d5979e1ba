#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Delivery target: alive, active and not on its way out.
bool Receives(const GameObject* go) { return go && go->IsAlive() && !go->IsDestroyQueued() && go->activeInHierarchy(); }

}  // namespace

// Box2D calls these inside Step (and EndContact also from DestroyBody/DestroyFixture at any
// time): they only queue, never call into game code.
struct PhysicsWorld::Callbacks : b2ContactListener, b2ContactFilter {
  explicit Callbacks(PhysicsWorld& w) : world(w) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return Physics2D::LayersCollide(ca->layer(), cb->layer());
  }
  void BeginContact(b2Contact* contact) override { Queue(contact, true); }
  void EndContact(b2Contact* contact) override { Queue(contact, false); }

  void Queue(b2Contact* contact, bool enter) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Solid pairs collide physically; only pairs with a sensor report triggers.
    if (!a->IsSensor() && !b->IsSensor()) return;
    world.QueueTrigger(ColliderOf(a), ColliderOf(b), enter);
  }

  PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), callbacks_(std::make_unique<Callbacks>(*this)), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  world_->SetAllowSleeping(false);
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  bodies_.reserve(1024);
  events_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies still registered belong to components that outlive the world only during teardown.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    for (Collider2D* c : rb->colliders_) c->fixture_ = nullptr;
  }
  for (Collider2D* c : statics_) {
    c->ownBody_ = nullptr;
    c->fixture_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();
}

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

void PhysicsWorld::Register(Rigidbody2D& body) {
  body.worldIndex_ = bodies_.size();
  bodies_.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
  size_t i = body.worldIndex_;
  if (i >= bodies_.size() || bodies_[i] != &body) return;
  bodies_[i] = bodies_.back();
  bodies_[i]->worldIndex_ = i;
  bodies_.pop_back();
}

void PhysicsWorld::RegisterStatic(Collider2D& collider) {
  collider.worldIndex_ = statics_.size();
  statics_.push_back(&collider);
}

void PhysicsWorld::UnregisterStatic(Collider2D& collider) {
  size_t i = collider.worldIndex_;
  if (i >= statics_.size() || statics_[i] != &collider) return;
  statics_[i] = statics_.back();
  statics_[i]->worldIndex_ = i;
  statics_.pop_back();
}

void PhysicsWorld::QueueReattach(Collider2D& collider) { reattach_.emplace_back(&collider); }

void PhysicsWorld::QueueTrigger(Collider2D* a, Collider2D* b, bool enter) {
  if (!a || !b) return;
  events_.push_back(TriggerEvent{Handle<Collider2D>(a), Handle<Collider2D>(b), enter});
}

void PhysicsWorld::Step(float dt) {
  (void)scene_;
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PushIfMoved();
  for (size_t i = 0; i < statics_.size(); ++i) statics_[i]->PushStaticIfMoved();
  for (size_t i = 0; i < reattach_.size(); ++i) {
    if (Collider2D* c = reattach_[i].Get()) c->Reattach();
  }
  reattach_.clear();
  world_->Step(dt, 8, 3);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PullIfMoved();
}

void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, bool enter) {
  GameObject* own = self.gameObject();
  Rigidbody2D* rb = self.attachedRigidbody();
  GameObject* bodyOwner = rb ? rb->gameObject() : nullptr;
  Handle<Collider2D> selfHandle(&self), otherHandle(&other);
  for (GameObject* go : {own, bodyOwner == own ? nullptr : bodyOwner}) {
    if (!Receives(go)) continue;
    Handle<GameObject> goHandle(go);
    // By index: a callback may add components.
    for (size_t i = 0; goHandle && i < go->components().size(); ++i) {
      auto* b = go->components()[i]->asBehaviour();
      if (!b) continue;
      if (enter) {
        b->OnTriggerEnter2D(other);
      } else {
        b->OnTriggerExit2D(other);
      }
      if (!selfHandle || !otherHandle || !Receives(go)) return;
    }
  }
}

void PhysicsWorld::DispatchTriggers() {
  // By index: deactivating an object in a callback ends its contacts, and those exits are
  // delivered in the same pass.
  for (size_t i = 0; i < events_.size(); ++i) {
    TriggerEvent e = events_[i];
    if (Collider2D* a = e.a.Get(); a && e.b) Deliver(*a, *e.b, e.enter);
    if (Collider2D* b = e.b.Get(); b && e.a) Deliver(*b, *e.a, e.enter);
  }
  events_.clear();
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      if (c && (c->layer() == layerA || c->layer() == layerB)) f->Refilter();
    }
  }
  FindNewContacts();
}

void PhysicsWorld::FindNewContacts() {
  // Box2D pairs touched proxies only at the end of a step, a step late for a pair that a filter
  // change allows again; pairing them now makes the contact begin at the next step.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

}  // namespace engine

// Box2D times every step, and every island of every step, with the wall clock for its profile
// (b2World::GetProfile), which nothing here reads: two clock reads per island were 3 % of a
// headless frame at the busiest levels. These take the place of the library's own timer: the
// program's definitions come first when the dynamic linker binds the library's calls to it.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
