/*
 * Ties a collider to a Box2D fixture for as long as it is enabled, active and not being destroyed.
 * Attach picks the body, computes the shape in that body's frame and caches the result with a
 * transform key; Detach undoes this. Before each step the owning body or the world asks for a
 * refresh, and the cached key and geometry decide whether Box2D needs touching. A changed parent
 * body leads to a queued re-attach.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformKey.h"

namespace engine {
namespace {

// Box2D asserts on degenerate shapes; a collider scaled to nothing keeps a speck.
constexpr float kMinExtent = 0.001f;


}  // namespace

Collider2D::~Collider2D() {
  // Blocks any later Attach; Detach does nothing if OnComponentDestroy has already run it.
  dying_ = true;
  Detach();
}

const std::string& Collider2D::tag() const {
  static const std::string none;
  return gameObject() ? gameObject()->tag() : none;
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) {
    Attach();
  } else {
    Detach();
  }
}

void Collider2D::GeometryChanged() { RefreshGeometry(true); }

void Collider2D::OnOwnerActiveChanged(bool activeInHierarchy) {
  if (activeInHierarchy) {
    Attach();
  } else {
    Detach();
  }
}

void Collider2D::OnOwnerLayerChanged() {
  if (!fixture_) return;
  fixture_->Refilter();
  gameObject()->scene().physics().FindNewContacts();
}

void Collider2D::OnComponentDestroy() {
  dying_ = true;
  Detach();
}

// Starts at the collider's own object, so a body there wins over one on a parent. Dying bodies are
// passed over, so colliders orphaned by ReleaseBody find the next one up instead of the one going
// away.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
      if (rb && !rb->dying_) return rb;
    }
  }
  return nullptr;
}

void Collider2D::Attach() {
  GameObject* go = gameObject();
  // Repeated calls are harmless: an existing fixture ends the call here, so callers need not check
  // the state first.
  if (fixture_ || dying_ || !enabled_ || !go || go->IsDestroyQueued() || !go->activeInHierarchy()) return;
  PhysicsWorld& world = go->scene().physics();
  b2Body* body = nullptr;
  Rigidbody2D* rb = FindRigidbody();
  if (rb) {
    rb->EnsureBody();
    // Creating the body may already have attached this collider.
    if (fixture_ || !rb->body_) return;
    body = rb->body_;
  } else {
    Transform* t = go->transform();
    Vector2 p = t->position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t->rotation() * Mathf::Deg2Rad;
    ownBody_ = world.world().CreateBody(&def);
    body = ownBody_;
    world.RegisterStatic(*this);
  }
  // Must be set before ComputeGeometry, which reads attached_ to choose the frame of the shape.
  // The geometry in turn must be ready before rb->Attach, which may inspect it to decide whether
  // the body's angle has to be pushed.
  attached_ = rb;
  geometry_ = ComputeGeometry();
  syncKey_ = TransformChainKey(go->transform(), rb ? rb->transform() : nullptr);

  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (shape_ == Shape::Circle) {
    circle.m_p.Set(geometry_.cx, geometry_.cy);
    circle.m_radius = geometry_.radius;
    def.shape = &circle;
  } else {
    box.SetAsBox(geometry_.hx, geometry_.hy, b2Vec2(geometry_.cx, geometry_.cy), geometry_.angle);
    def.shape = &box;
  }
  // Sensors weigh nothing: a body of sensors keeps its origin as centre, so positions stay exact.
  def.density = isTrigger_ ? 0.0f : 1.0f;
  def.isSensor = isTrigger_;
  def.friction = 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = body->CreateFixture(&def);
  if (rb) rb->Attach(*this);
}

void Collider2D::Detach() {
  if (!fixture_ && !ownBody_) return;
  GameObject* go = gameObject();
  PhysicsWorld& world = go->scene().physics();
  b2Fixture* f = fixture_;
  fixture_ = nullptr;
  // Destroying the static body frees its fixture with it; on a shared body only this collider's
  // fixture may go.
  if (ownBody_) {
    world.UnregisterStatic(*this);
    b2Body* body = ownBody_;
    ownBody_ = nullptr;
    world.world().DestroyBody(body);
  } else if (attached_) {
    Rigidbody2D* rb = attached_;
    rb->Detach(*this);
    if (rb->body_ && f) rb->body_->DestroyFixture(f);
  }
  attached_ = nullptr;
}

void Collider2D::Reattach() {
  Detach();
  Attach();
}

Collider2D::Geometry Collider2D::ComputeGeometry() const {
  Geometry g;
  const Transform* t = transform();
  Vector2 ls = t->lossyScale();
  float sx = std::fabs(ls.x), sy = std::fabs(ls.y);
  const Transform* bodyT = attached_ ? attached_->transform() : t;
  Vector2 center;
  float angle = 0.0f;
  if (bodyT == t) {
    // The signed scale mirrors the offset, while the extents use its absolute value: offset (1,
    // 0), size (1, 1) and scale (-2, 1) give centre (-2, 0) and half-width 1.
    center = {offset_.x * ls.x, offset_.y * ls.y};
  } else {
    // In the body's frame: position and rotation only, the body itself has no scale.
    Vector2 world = t->TransformPoint(offset_);
    center = RotateDegrees(world - bodyT->position(), -bodyT->rotation());
    // A child at 90 degrees under a body at 30 gets a shape angle of 60 degrees, about 1.047
    // radians.
    angle = (t->rotation() - bodyT->rotation()) * Mathf::Deg2Rad;
  }
  g.cx = center.x;
  g.cy = center.y;
  g.angle = angle;
  if (shape_ == Shape::Circle) {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, 3) gives
    // 1.5.
    g.radius = std::max(radius_ * std::max(sx, sy), kMinExtent);
  } else {
    g.hx = std::max(0.5f * size_.x * sx, kMinExtent);
    g.hy = std::max(0.5f * size_.y * sy, kMinExtent);
  }
  return g;
}

void Collider2D::ApplyGeometry(const Geometry& g) {
  geometry_ = g;
  // Edits the shape in place, which keeps the fixture and its user data.
  b2Shape* s = fixture_->GetShape();
  if (shape_ == Shape::Circle) {
    auto* c = static_cast<b2CircleShape*>(s);
    c->m_p.Set(g.cx, g.cy);
    c->m_radius = g.radius;
  } else {
    static_cast<b2PolygonShape*>(s)->SetAsBox(g.hx, g.hy, b2Vec2(g.cx, g.cy), g.angle);
  }
  // Re-synchronises the broad-phase box with the new shape.
  b2Body* body = fixture_->GetBody();
  body->SetTransform(body->GetPosition(), body->GetAngle());
}

void Collider2D::RefreshGeometry(bool force) {
  if (!fixture_) return;
  const Transform* t = transform();
  bool ownObject = !attached_ || attached_->gameObject() == gameObject();
  // On the body's own object the key test is skipped, as PushIfMoved has already compared that
  // transform. A child object needs its own test, since it can move or change parent while the
  // body stays still.
  if (!force && !ownObject) {
    uint64_t key = TransformChainKey(t, attached_->transform());
    if (key == syncKey_) return;
    syncKey_ = key;
    if (FindRigidbody() != attached_) {
      // Queued because the caller may be looping over the body's colliders_, which a re-attach
      // would change.
      gameObject()->scene().physics().QueueReattach(*this);
      return;
    }
  }
  Geometry g = ComputeGeometry();
  if (!(g == geometry_)) ApplyGeometry(g);
}

void Collider2D::PushStaticIfMoved() {
  if (!ownBody_) return;
  const Transform* t = transform();
  uint64_t key = TransformChainKey(t);
  if (key == syncKey_) return;
  syncKey_ = key;
  if (FindRigidbody()) {
    gameObject()->scene().physics().QueueReattach(*this);  // now under a body
    return;
  }
  // The shape is relative to its own body, so plain movement leaves the geometry equal and only
  // the body is moved below.
  Geometry g = ComputeGeometry();
  if (!(g == geometry_)) ApplyGeometry(g);
  Vector2 p = t->position();
  ownBody_->SetTransform(b2Vec2(p.x, p.y), t->rotation() * Mathf::Deg2Rad);
}

}  // namespace engine
