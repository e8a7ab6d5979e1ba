/*
 * Turns changes of active state into Awake, OnEnable and OnDisable calls. SetActive, Attach and
 * SetEnabled all lead to UpdateBehaviourCallbacks, which compares the wanted state with
 * callbacksEnabled_ and calls a hook only on a change. During a template build these calls are
 * held back, and Scene::EndBuild later applies the state from the root down. Start and destruction
 * are only queued here; the scene carries them out.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
  transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject()->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag flips: under an inactive parent both readings are false, so no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  Transform::TouchTree();
  HierarchyActiveMayHaveChanged(was);
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnOwnerLayerChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  Transform::TouchTree();
  auto* b = c->asBehaviour();
  // Listed even while building or inactive; Scene::Walk skips it until it has started and is
  // enabled.
  if (b) scene_.RegisterBehaviour(*b);
  if (scene_.IsBuilding() || destroyQueued_) return;
  if (b) {
    UpdateBehaviourCallbacks(*b, activeInHierarchy());
  } else if (activeInHierarchy()) {
    c->OnOwnerActiveChanged(true);
  }
}

void GameObject::HierarchyActiveMayHaveChanged(bool wasActiveInHierarchy) {
  if (scene_.IsBuilding()) return;
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) ApplyActiveState(now);
}

void GameObject::ApplyActiveState(bool nowActive) {
  // Components first, then the children that follow this object's state. Index walks: a hook may
  // add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (auto* b = c->asBehaviour()) {
      // Activity is read again each time, since an earlier hook may have switched this object off.
      UpdateBehaviourCallbacks(*b, nowActive && activeInHierarchy());
    } else {
      c->OnOwnerActiveChanged(nowActive);
    }
  }
  const auto& kids = transform_.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    GameObject* child = kids[i]->gameObject();
    // A child switched off itself was already inactive, so its whole subtree is skipped.
    if (child->activeSelf_) child->ApplyActiveState(nowActive && child->activeInHierarchy());
  }
}

void GameObject::UpdateBehaviourCallbacks(Behaviour& b, bool objectActive) {
  if (objectActive && !b.awoken_) {
    // Set before the call, so a SetActive inside Awake cannot run it twice.
    b.awoken_ = true;
    b.Awake();
    objectActive = activeInHierarchy();
  }
  bool want = objectActive && b.enabled_ && !destroyQueued_;
  if (want && !b.callbacksEnabled_) {
    b.callbacksEnabled_ = true;
    b.OnEnable();
    // Disabling and re-enabling before Start leaves one queue entry, not two.
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      scene_.QueueStart(b);
    }
  } else if (!want && b.callbacksEnabled_) {
    b.callbacksEnabled_ = false;
    b.OnDisable();
  }
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Transform::TouchTree();
  GameObject* go = gameObject();
  // Before attachment only the flag changes; Attach applies it later.
  if (go && !go->scene().IsBuilding()) go->UpdateBehaviourCallbacks(*this, go->activeInHierarchy());
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Destroy(GameObject* object) {
  if (object) object->scene().Destroy(object);
}

void Destroy(Component* component) {
  if (component && component->gameObject()) component->gameObject()->scene().Destroy(component);
}

}  // namespace engine
