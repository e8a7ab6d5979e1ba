#pragma once
#include "engine/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Anything attached to a game object. Components are created by GameObject::AddComponent and owned
// by their object.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The component as a behaviour, or null: the object's hooks ask this for every component they
  // walk, and a dynamic_cast there showed in frame profiles.
  Behaviour* asBehaviour() const { return asBehaviour_; }

  // Engine-side hooks for non-scripted components (bodies, colliders, renderers).
  virtual void OnOwnerActiveChanged(bool /*activeInHierarchy*/) {}
  virtual void OnOwnerLayerChanged() {}
  // Called once just before the component is deleted (with its object or on its own).
  virtual void OnComponentDestroy() {}

 private:
  friend class GameObject;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  Behaviour* asBehaviour_ = nullptr;
};

}  // namespace engine
