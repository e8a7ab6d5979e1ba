#pragma once
// What the gliding controller needs of the object it pushes sideways.
namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace tarvik {

class IGlidable {
 public:
  virtual ~IGlidable() = default;
  virtual engine::Transform* GetPlacement() = 0;
  virtual engine::Rigidbody2D* GetPhysicsBody() = 0;
  virtual float GetGlidingSpeed() const = 0;
  virtual float GetMaxGlidingTime() const = 0;
};

}  // namespace tarvik
