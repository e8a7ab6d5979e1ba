#pragma once
// Base of every pooled kind. Idle copies are inactive and available; a copy in use is active.
// Derived kinds override both operations and call the base.
#include "engine/Behaviour.h"

namespace tarvik {

class PoolableObject : public engine::Behaviour {
 public:
  explicit PoolableObject(uint32_t engineCalls = engine::kNoEngineCalls) : engine::Behaviour(engineCalls) {}

  virtual void OnActivate();
  virtual void OnDeactivate();
  bool IsAvailable() const { return available; }

  void Awake() override;

 protected:
  bool available = true;
};

}  // namespace tarvik
