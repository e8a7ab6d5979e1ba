#pragma once
// A template is a typed recipe for an object tree whose values come from scene data. Instantiate
// builds a fresh tree from it each time; two copies of one template are equal objects. The recipe
// runs with the lifecycle hooks held back, so every component exists before the first Awake.
#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

template <class T = GameObject>
class Template {
 public:
  using Recipe = std::function<T*(GameObject& root)>;

  Template() = default;
  Template(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

  bool IsValid() const { return static_cast<bool>(recipe_); }
  const std::string& name() const { return name_; }

  // The new tree's root component of type T (the root object itself for Template<GameObject>).
  T* Instantiate(Transform* parent = nullptr) const {
    if (!recipe_) return nullptr;
    Scene& scene = Scene::Current();
    scene.BeginBuild();
    GameObject* root = scene.CreateGameObject(name_, parent);
    T* result = recipe_(*root);
    scene.EndBuild(root);
    return result;
  }

  // At a world position and rotation.
  T* Instantiate(Vector2 position, float rotation, Transform* parent = nullptr) const {
    if (!recipe_) return nullptr;
    Scene& scene = Scene::Current();
    scene.BeginBuild();
    GameObject* root = scene.CreateGameObject(name_, parent);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    T* result = recipe_(*root);
    scene.EndBuild(root);
    return result;
  }

 private:
  std::string name_;
  Recipe recipe_;
};

}  // namespace engine
