#pragma once

namespace tarvik {

// Receives the update manager's call on every fixed physics step.
class IFixedUpdatable {
 public:
  virtual ~IFixedUpdatable() = default;
  virtual void OnFixedUpdate() = 0;
};

}  // namespace tarvik
