#pragma once
// A physics body. The Box2D body exists while the object is active in the hierarchy; velocity and
// settings are kept on the component in between. Colliders on this object and on children without
// a body of their own attach to it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The world has no gravity; the scale is kept for completeness.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  // A body that is not simulated keeps its state but takes part in nothing (its contacts end).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // World placement of the body (the transform's when no body exists).
  Vector2 position() const;
  float rotation() const;
  void AddForce(Vector2 force);

  bool hasBody() const { return body_ != nullptr; }
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void OnOwnerActiveChanged(bool activeInHierarchy) override;
  void OnComponentDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  void EnsureBody();
  void ReleaseBody();
  void PushIfMoved();
  bool TurnsWithoutBox2D() const;
  void PushAngleIfStale();
  void PullIfMoved();
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_{};
  float angularVelocity_ = 0.0f;  // degrees per second
  float gravityScale_ = 0.0f;
  bool fixedRotation_ = false;
  bool simulated_ = true;
  bool dying_ = false;

  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  size_t worldIndex_ = 0;
  uint64_t syncKey_ = 0;
  float pushedX_ = 0.0f, pushedY_ = 0.0f, pushedAngle_ = 0.0f;
  // The transform turned and Box2D was not told, as nothing it computes depends on the angle.
  bool angleStale_ = false;
};

}  // namespace engine
