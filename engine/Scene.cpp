#include "engine/Scene.h"

#include <algorithm>

#include "engine/FrameStatistics.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() {
  g_current = this;
  physics_ = std::make_unique<PhysicsWorld>(*this);
  tweens_ = std::make_unique<TweenManager>();
}

Scene::~Scene() {
  // Torn down in the reverse of its building, all in one flush: objects go first, since their
  // components still talk to the physics world while being removed.
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform()->parent()) roots.push_back(o.get());
  }
  std::sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) { return a->serial_ > b->serial_; });
  for (GameObject* r : roots) Destroy(r);
  FlushDestroyed();
  objects_.clear();
  tweens_.reset();
  physics_.reset();
  if (g_current == this) g_current = nullptr;
}

void Scene::DestroyAllObjects(const std::vector<GameObject*>& keep) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->transform()->parent() || std::find(keep.begin(), keep.end(), o) != keep.end()) continue;
    Destroy(o);
  }
}

Scene& Scene::Current() { return *g_current; }
Scene* Scene::CurrentOrNull() { return g_current; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = owned.get();
  go->sceneIndex_ = objects_.size();
  go->serial_ = nextSerial_++;
  objects_.push_back(std::move(owned));
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

void Scene::EndBuild(GameObject* root) {
  if (--building_ > 0 || !root) return;
  if (root->activeInHierarchy()) root->ApplyActiveState(true);
}

void Scene::RegisterBehaviour(Behaviour& b) {
  if (b.engineCalls() & kEngineUpdate) updateList_.push_back(&b);
  if (b.engineCalls() & kEngineLateUpdate) lateUpdateList_.push_back(&b);
  if (b.engineCalls() & kEngineFixedUpdate) fixedUpdateList_.push_back(&b);
}

void Scene::QueueStart(Behaviour& b) { startQueue_.push_back(&b); }

void Scene::RunPendingStarts() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b) continue;
    b->startQueued_ = false;
    if (!b->callbacksEnabled_ || b->started_) continue;  // disabled first: starts when enabled again
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

void Scene::Walk(std::vector<Behaviour*>& list, void (Behaviour::*hook)()) {
  // By index over the live list: behaviours added during the walk are reached in the same walk;
  // removed ones leave an empty slot, swept after the frame.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b && b->started_ && b->callbacksEnabled_) (b->*hook)();
  }
}

void Scene::RunFixedStep() {
  inFixedStep_ = true;
  Walk(fixedUpdateList_, &Behaviour::FixedUpdate);
  physics_->Step(fixedDelta_);
  physics_->DispatchTriggers();
  inFixedStep_ = false;
  ++stats_.fixedSteps;
}

void Scene::Tick(float deltaSeconds) {
  float unscaled = std::clamp(deltaSeconds, 0.0f, Time::kMaximumDeltaTime);
  float scaled = unscaled * timeScale_;
  unscaledDeltaTime_ = unscaled;
  deltaTime_ = scaled;
  time_ += scaled;
  unscaledTime_ += unscaled;
  ++stats_.frames;

  // Timed only when asked; a frame opened by the loop that owns it (input first) is only marked.
  FrameStatistics* timing = frameStatistics_;
  const bool ownFrame = timing && !timing->inFrame();
  if (ownFrame) timing->BeginFrame();
  if (timing) timing->BeginPhase(FramePhase::FixedSteps);
  RunPendingStarts();
  fixedAccumulator_ += scaled;
  // A small tolerance so that frames of exactly 0.02 s give exactly one step each.
  while (fixedAccumulator_ + 1e-6 >= fixedDelta_) {
    fixedAccumulator_ -= fixedDelta_;
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    RunFixedStep();
  }
  if (timing) timing->BeginPhase(FramePhase::Update);
  RunPendingStarts();
  Walk(updateList_, &Behaviour::Update);
  tweens_->Update(scaled, unscaled);
  tasks_.Tick(scaled, unscaled);
  if (timing) timing->BeginPhase(FramePhase::LateUpdate);
  Walk(lateUpdateList_, &Behaviour::LateUpdate);
  if (render_) {
    if (timing) timing->BeginPhase(FramePhase::Render);
    render_();
    if (timing) timing->BeginPhase(FramePhase::LateUpdate);  // end-of-frame destruction
  }
  FlushDestroyed();
  Input::EndFrame();
  if (ownFrame) timing->EndFrame();
}

void Scene::Advance(double seconds, float frameSeconds) {
  if (seconds <= 0.0 || frameSeconds <= 0.0f) return;
  // Whole frames, then one shorter frame for the remainder (none when it is only rounding noise).
  double frames = seconds / frameSeconds;
  auto whole = static_cast<uint64_t>(frames + 1e-6);
  for (uint64_t i = 0; i < whole; ++i) Tick(frameSeconds);
  double rest = seconds - static_cast<double>(whole) * frameSeconds;
  if (rest > 1e-6) Tick(static_cast<float>(rest));
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) return;  // a transform goes with its object
  if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) == componentDestroyQueue_.end()) {
    componentDestroyQueue_.push_back(component);
  }
}

void Scene::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* c : root->transform()->children()) CollectSubtree(c->gameObject(), out);
}

void Scene::Unlist(Behaviour* b) {
  for (auto* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_, &startQueue_}) {
    for (auto& slot : *list) {
      if (slot == b) {
        slot = nullptr;
        listsDirty_ = true;
      }
    }
  }
}

void Scene::DeleteObject(GameObject* object) {
  // An OnDestroy of an earlier tree may have queued this object (or one of its components) for
  // the next pass; it goes now, so the queues must not keep it.
  std::erase(destroyQueue_, object);
  std::erase_if(componentDestroyQueue_, [object](Component* c) { return c->gameObject() == object; });
  object->transform()->DetachFromParent();
  Transform::TouchTree();
  for (Transform* c : object->transform()->children()) c->parent_ = nullptr;
  size_t idx = object->sceneIndex_;
  if (idx != objects_.size() - 1) {
    std::swap(objects_[idx], objects_.back());
    objects_[idx]->sceneIndex_ = idx;
  }
  objects_.pop_back();
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      GameObject* go = c->gameObject();
      if (go->destroyQueued_) continue;  // goes with its object
      if (auto* b = c->asBehaviour()) {
        if (b->callbacksEnabled_) {
          b->callbacksEnabled_ = false;
          b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        Unlist(b);
      } else {
        c->OnComponentDestroy();
      }
      auto& list = go->components_;
      Transform::TouchTree();
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }

    std::vector<GameObject*> roots;
    roots.swap(destroyQueue_);
    // A queued child of a queued parent goes with the parent: drop it from the roots.
    std::vector<GameObject*> ownRoots;
    for (GameObject* r : roots) {
      bool underQueued = false;
      for (Transform* p = r->transform()->parent(); p; p = p->parent()) {
        if (std::find(roots.begin(), roots.end(), p->gameObject()) != roots.end()) {
          underQueued = true;
          break;
        }
      }
      if (!underQueued) ownRoots.push_back(r);
    }
    // Hooks first for every tree of this flush, then the memory: an observer going in the same
    // flush as its subject can still remove itself, whatever the order of the two.
    std::vector<GameObject*> doomed;
    for (GameObject* root : ownRoots) CollectSubtree(root, doomed);
    for (GameObject* o : doomed) o->destroyQueued_ = true;
    for (GameObject* o : doomed) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        if (auto* b = o->components_[i]->asBehaviour(); b && b->callbacksEnabled_) {
          b->callbacksEnabled_ = false;
          b->OnDisable();
        }
      }
    }
    for (GameObject* o : doomed) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (auto* b = c->asBehaviour()) {
          if (b->awoken_) b->OnDestroy();
          Unlist(b);
        } else {
          c->OnComponentDestroy();
        }
      }
      o->transform()->OnComponentDestroy();
    }
    // A component a hook queued on a doomed object goes with its object.
    std::erase_if(componentDestroyQueue_, [](Component* c) { return c->gameObject()->destroyQueued_; });
    // Children before their parents, the last tree first.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DeleteObject(*it);
  }
  if (listsDirty_) {
    for (auto* list : {&updateList_, &lateUpdateList_, &fixedUpdateList_}) {
      list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
    listsDirty_ = false;
  }
}

void Scene::ApplicationPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (size_t j = 0; j < o->components_.size(); ++j) {
      if (auto* b = o->components_[j]->asBehaviour(); b && b->awoken_) b->OnApplicationPause(paused);
    }
  }
}

void Scene::ApplicationFocus(bool focused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (size_t j = 0; j < o->components_.size(); ++j) {
      if (auto* b = o->components_[j]->asBehaviour(); b && b->awoken_) b->OnApplicationFocus(focused);
    }
  }
}

size_t Scene::ObjectCount(bool includeHidden) const {
  if (includeHidden) return objects_.size();
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->hideInHierarchy(); }));
}

size_t Scene::ActiveObjectCount() const {
  return static_cast<size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyQueued_ && o->activeInHierarchy(); }));
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (!o->destroyQueued_ && o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyQueued_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

float Time::deltaTime() { return g_current ? g_current->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return g_current ? g_current->unscaledDeltaTime() : 0.0f; }
float Time::time() { return g_current ? g_current->time() : 0.0f; }
float Time::unscaledTime() { return g_current ? g_current->unscaledTime() : 0.0f; }
float Time::timeScale() { return g_current ? g_current->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
  if (g_current) g_current->SetTimeScale(scale);
}
uint64_t Time::frameCount() { return g_current ? g_current->stats().frames : 0; }
bool Time::inFixedStep() { return g_current && g_current->inFixedStep(); }

}  // namespace engine
