#pragma once
// Placeholder until the Box2D world lands: the frame loop's two calls.
namespace engine {
class Scene;
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
  void Step(float dt);
  void DispatchTriggers();

 private:
  Scene& scene_;
};
}  // namespace engine
