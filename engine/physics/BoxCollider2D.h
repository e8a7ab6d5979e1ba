/*
 * Gives Collider2D a box shape and size; SetSize updates a live fixture, while the constructor has
 * none yet.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape::Box) {}
  explicit BoxCollider2D(Vector2 size) : Collider2D(Shape::Box) { size_ = size; }

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) {
    size_ = size;
    GeometryChanged();
  }
};

}  // namespace engine
