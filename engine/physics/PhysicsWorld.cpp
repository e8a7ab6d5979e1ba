#include "engine/physics/PhysicsWorld.h"
namespace engine {
void PhysicsWorld::Step(float) { (void)scene_; }
void PhysicsWorld::DispatchTriggers() {}
}  // namespace engine
