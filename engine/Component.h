#pragma once
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a game object. Components are created by GameObject::AddComponent and owned
// by their object.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // Engine-side hooks for non-scripted components (bodies, colliders, renderers).
  virtual void OnOwnerActiveChanged(bool /*activeInHierarchy*/) {}
  virtual void OnOwnerLayerChanged() {}
  // Called once just before the component is deleted (with its object or on its own).
  virtual void OnComponentDestroy() {}

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
