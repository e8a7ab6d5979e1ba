#pragma once
// A scripted component with the engine's lifecycle hooks.
//
// Hooks: Awake when the object first becomes active (at creation for active objects), OnEnable and
// OnDisable as the behaviour becomes active and enabled or stops being so, Start once before its
// first frame, OnDestroy when destroyed. The engine calls Update, LateUpdate and FixedUpdate only on
// behaviours that ask for them in their constructor; most game objects register with the game's
// update manager instead.
#include <cstdint>

#include "engine/Component.h"

namespace engine {

class Collider2D;

enum EngineCalls : uint32_t {
  kNoEngineCalls = 0,
  kEngineUpdate = 1u << 0,
  kEngineLateUpdate = 1u << 1,
  kEngineFixedUpdate = 1u << 2,
};

class Behaviour : public Component {
 public:
  explicit Behaviour(uint32_t engineCalls = kNoEngineCalls) : engineCalls_(engineCalls) { asBehaviour_ = this; }
  ~Behaviour() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  uint32_t engineCalls() const { return engineCalls_; }

 private:
  friend class GameObject;
  friend class Scene;
  uint32_t engineCalls_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool callbacksEnabled_ = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace engine
