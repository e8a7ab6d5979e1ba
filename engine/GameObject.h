#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components. Created through the
// scene (Scene::CreateGameObject or a Template) and removed with Destroy at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Hidden objects are left out of the scene's object listing (pooled copies).
  void SetHideInHierarchy(bool hide) { hidden_ = hide; }
  bool hideInHierarchy() const { return hidden_; }
  bool IsDestroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  // Depth first, this object first. Inactive children are searched only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
      child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Behaviour;

  void Attach(std::unique_ptr<Component> component);
  // Delivers Awake/OnEnable/OnDisable after the hierarchy's active state may have changed.
  void HierarchyActiveMayHaveChanged(bool wasActiveInHierarchy);
  void ApplyActiveState(bool nowActive);
  void UpdateBehaviourCallbacks(Behaviour& b, bool objectActive);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool hidden_ = false;
  bool destroyQueued_ = false;
  size_t sceneIndex_ = 0;
  uint64_t serial_ = 0;  // creation order within the scene
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Queue an object (with its children) or a component for removal at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
