#pragma once
// The running scene: owns every game object, drives the frame in the engine's fixed order and holds
// the per-scene systems (physics, tweens, tasks).
//
// Frame order: input (fed by the backend before Tick) -> Start of new behaviours -> fixed steps of
// 0.02 s (each: FixedUpdate, physics step, trigger callbacks) -> Update -> tweens and tasks ->
// LateUpdate -> render -> end-of-frame destruction -> input frame flags cleared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TaskRunner.h"

namespace engine {

class FrameStatistics;
class PhysicsWorld;
class TweenManager;

struct FrameStats {
  uint64_t frames = 0;
  uint64_t fixedSteps = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game runs in; exactly one exists at a time.
  static Scene& Current();
  static Scene* CurrentOrNull();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Deferred: the object and its children are removed at the end of the frame. Every object
  // removed in one flush gets OnDisable and OnDestroy before any of them is freed, so a hook may
  // still reach anything that goes with it.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Queues every root object but those in `keep` for removal at the end of the frame (a scene
  // being replaced).
  void DestroyAllObjects(const std::vector<GameObject*>& keep = {});
  // Removes everything queued now (also called at the end of every frame).
  void FlushDestroyed();

  // One frame of `deltaSeconds` real time (capped at 1/3 s, scaled by the global time scale).
  void Tick(float deltaSeconds);
  // The time carried toward the next fixed step is dropped: the fixed steps fall on the same
  // frames from here whatever the scene ran before (a game run starts so, to replay alike).
  void ResetFixedStepPhase() { fixedAccumulator_ = 0.0; }
  // Runs frames of `frameSeconds` until `seconds` have passed; the last frame is shortened to fit.
  void Advance(double seconds, float frameSeconds = 0.02f);

  // Template instantiation: hooks are held back until the whole tree is built.
  void BeginBuild() { ++building_; }
  void EndBuild(GameObject* root);
  bool IsBuilding() const { return building_ > 0; }

  // Called by the backend when the app goes to or returns from the background.
  void ApplicationPause(bool paused);
  // Called by the backend when the window loses or regains the input focus.
  void ApplicationFocus(bool focused);

  void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
  // Times every frame's phases into `statistics` (not owned; nullptr stops). A frame the caller has
  // opened is only marked, so the caller can time its input and present around Tick.
  void SetFrameStatistics(FrameStatistics* statistics) { frameStatistics_ = statistics; }

  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  TaskRunner& tasks() { return tasks_; }
  const FrameStats& stats() const { return stats_; }

  // Every live object, hidden ones only with includeHidden.
  size_t ObjectCount(bool includeHidden = true) const;
  // Live objects active in the hierarchy: those parked inactive (in a pool, say) are not counted.
  size_t ActiveObjectCount() const;
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_) {
      if (o->destroyQueued_ || !o->activeInHierarchy()) continue;
      if (T* c = o->template GetComponent<T>()) return c;
    }
    return nullptr;
  }

  // Time, as read through engine::Time.
  float deltaTime() const { return inFixedStep_ ? fixedDelta_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return static_cast<float>(time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class GameObject;

  void RegisterBehaviour(Behaviour& b);
  void QueueStart(Behaviour& b);
  void RunPendingStarts();
  void RunFixedStep();
  void Walk(std::vector<Behaviour*>& list, void (Behaviour::*hook)());
  void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
  void Unlist(Behaviour* b);
  void DeleteObject(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> updateList_, lateUpdateList_, fixedUpdateList_, startQueue_;
  bool listsDirty_ = false;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int building_ = 0;
  uint64_t nextSerial_ = 0;

  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  TaskRunner tasks_;
  std::function<void()> render_;
  FrameStats stats_;
  FrameStatistics* frameStatistics_ = nullptr;

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDelta_ = 0.02f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  bool inFixedStep_ = false;
};

}  // namespace engine
