#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformKey.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  dying_ = true;
  ReleaseBody();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (body_) body_->SetType(ToBox2D(type));
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  if (!body_) return angularVelocity_;
  return body_->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  // Spinning starts from the angle the transform shows.
  if (degreesPerSecond != 0.0f) PushAngleIfStale();
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (body_) body_->SetFixedRotation(fixed);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (body_) {
    // Re-enabling must start from where the transform is now.
    if (simulated) syncKey_ = 0;
    body_->SetEnabled(simulated);
  }
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return transform() ? transform()->position() : Vector2{};
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!body_ || body_->GetAngle() == pushedAngle_) return transform() ? transform()->rotation() : 0.0f;
  return body_->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::OnOwnerActiveChanged(bool activeInHierarchy) {
  if (activeInHierarchy) {
    EnsureBody();
  } else {
    ReleaseBody();
  }
}

void Rigidbody2D::OnComponentDestroy() {
  dying_ = true;
  ReleaseBody();
}

void Rigidbody2D::EnsureBody() {
  GameObject* go = gameObject();
  if (body_ || dying_ || !go || go->IsDestroyQueued() || !go->activeInHierarchy()) return;
  PhysicsWorld& world = go->scene().physics();
  Transform* t = go->transform();
  Vector2 p = t->position();
  b2BodyDef def;
  def.type = ToBox2D(type_);
  def.position.Set(p.x, p.y);
  def.angle = t->rotation() * Mathf::Deg2Rad;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  def.gravityScale = gravityScale_;
  def.fixedRotation = fixedRotation_;
  def.allowSleep = false;
  def.awake = true;
  def.enabled = simulated_;
  body_ = world.world().CreateBody(&def);
  pushedX_ = body_->GetPosition().x;
  pushedY_ = body_->GetPosition().y;
  pushedAngle_ = body_->GetAngle();
  angleStale_ = false;
  syncKey_ = TransformChainKey(t);
  world.Register(*this);

  // Colliders below that were waiting for a body, or sat on a static body or a farther one, move
  // here.
  std::vector<Collider2D*> below;
  go->GetComponentsInChildren<Collider2D>(below, false);
  for (Collider2D* c : below) {
    if (c->attached_ != this && c->FindRigidbody() == this) c->Reattach();
  }
}

void Rigidbody2D::ReleaseBody() {
  if (!body_) return;
  GameObject* go = gameObject();
  b2Vec2 v = body_->GetLinearVelocity();
  velocity_ = {v.x, v.y};
  angularVelocity_ = body_->GetAngularVelocity() * Mathf::Rad2Deg;
  std::vector<Collider2D*> orphans;
  orphans.swap(colliders_);
  for (Collider2D* c : orphans) {
    c->fixture_ = nullptr;
    c->attached_ = nullptr;
  }
  PhysicsWorld& world = go->scene().physics();
  world.Unregister(*this);
  b2Body* body = body_;
  body_ = nullptr;
  world.world().DestroyBody(body);
  // Colliders that stay in the world (this component alone is going) find their next body.
  for (Collider2D* c : orphans) c->Attach();
}

void Rigidbody2D::Attach(Collider2D& c) {
  colliders_.push_back(&c);
  // The new shape may see the angle the transform has and Box2D does not yet.
  if (angleStale_ && !TurnsWithoutBox2D()) PushAngleIfStale();
}

void Rigidbody2D::Detach(Collider2D& c) { colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end()); }

bool Rigidbody2D::TurnsWithoutBox2D() const {
  // A turn that neither the contact shapes nor the solver can see: centred circles on a body that
  // cannot spin on its own (no spin now, and no solid contact can start one).
  if (body_->GetAngularVelocity() != 0.0f) return false;
  for (const Collider2D* c : colliders_) {
    if (c->shape() != Collider2D::Shape::Circle || c->geometry_.cx != 0.0f || c->geometry_.cy != 0.0f) return false;
    if (!fixedRotation_ && !c->isTrigger()) return false;
  }
  return true;
}

void Rigidbody2D::PushAngleIfStale() {
  if (!angleStale_ || !body_) return;
  angleStale_ = false;
  body_->SetTransform(body_->GetPosition(), transform()->rotation() * Mathf::Deg2Rad);
  pushedAngle_ = body_->GetAngle();
}

void Rigidbody2D::PushIfMoved() {
  Transform* t = gameObject()->transform();
  uint64_t key = TransformChainKey(t);
  bool moved = key != syncKey_;
  if (moved) {
    syncKey_ = key;
    for (Collider2D* c : colliders_) c->RefreshGeometry(false);
    Vector2 p = t->position();
    float angle = t->rotation() * Mathf::Deg2Rad;
    // A body steered by velocity only turns between steps: moving it in Box2D's broad phase for
    // that would cost a re-insert per body per step.
    if (p.x == pushedX_ && p.y == pushedY_ && (angle == pushedAngle_ || TurnsWithoutBox2D())) {
      angleStale_ = angle != pushedAngle_;
      return;
    }
    body_->SetTransform(b2Vec2(p.x, p.y), angle);
    pushedX_ = body_->GetPosition().x;
    pushedY_ = body_->GetPosition().y;
    pushedAngle_ = body_->GetAngle();
    angleStale_ = false;
  } else {
    // Colliders on child objects move on their own.
    for (Collider2D* c : colliders_) {
      if (c->gameObject() != gameObject()) c->RefreshGeometry(false);
    }
    // A shape or a spin that came since needs the real angle before the step.
    if (angleStale_ && !TurnsWithoutBox2D()) PushAngleIfStale();
  }
}

void Rigidbody2D::PullIfMoved() {
  if (!body_->IsEnabled() || type_ == RigidbodyType2D::Static) return;
  const b2Vec2& p = body_->GetPosition();
  float angle = body_->GetAngle();
  bool movedPosition = p.x != pushedX_ || p.y != pushedY_;
  // The transform keeps its own degrees unless the body really turned.
  bool turned = angle != pushedAngle_;
  if (!movedPosition && !turned) return;
  Transform* t = gameObject()->transform();
  if (movedPosition) t->SetPosition({p.x, p.y});
  if (turned) t->SetRotation(angle * Mathf::Rad2Deg);
  pushedX_ = p.x;
  pushedY_ = p.y;
  pushedAngle_ = angle;
  syncKey_ = TransformChainKey(t);
}

}  // namespace engine
