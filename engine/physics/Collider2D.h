#pragma once
// A contact shape. It attaches to the nearest Rigidbody2D up the hierarchy, or to a static body of
// its own when there is none. Its size follows the transform's scale; triggers (sensors) report
// OnTriggerEnter2D/OnTriggerExit2D to the behaviours of both objects.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  enum class Shape { Circle, Box };

  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // The collider's object's tag and layer, as contacts see them.
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const { return this->tag() == tag; }
  int layer() const;
  // Has a fixture in the world right now.
  bool isInWorld() const { return fixture_ != nullptr; }
  Shape shape() const { return shape_; }

  void OnOwnerActiveChanged(bool activeInHierarchy) override;
  void OnOwnerLayerChanged() override;
  void OnComponentDestroy() override;

 protected:
  explicit Collider2D(Shape shape) : shape_(shape) {}
  // Called by the shapes when their size changes.
  void GeometryChanged();

  Vector2 size_{1.0f, 1.0f};  // box size
  float radius_ = 0.5f;       // circle radius

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;

  struct Geometry {
    float cx = 0, cy = 0, angle = 0, hx = 0, hy = 0, radius = 0;
    bool operator==(const Geometry&) const = default;
  };

  Rigidbody2D* FindRigidbody() const;
  void Attach();
  void Detach();
  void Reattach();
  Geometry ComputeGeometry() const;
  void ApplyGeometry(const Geometry& g);
  void RefreshGeometry(bool force);
  void PushStaticIfMoved();

  Shape shape_;
  bool isTrigger_ = false;
  bool enabled_ = true;
  Vector2 offset_{};
  bool dying_ = false;

  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  b2Fixture* fixture_ = nullptr;
  Geometry geometry_;
  uint64_t syncKey_ = 0;
  size_t worldIndex_ = 0;
};

}  // namespace engine
