/*
 * Gives Collider2D a circle shape and radius; SetRadius updates a live fixture, while the
 * constructor has none yet.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape::Circle) {}
  explicit CircleCollider2D(float radius) : Collider2D(Shape::Circle) { radius_ = radius; }

  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
  }
};

}  // namespace engine
