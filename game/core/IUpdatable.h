#pragma once

namespace tarvik {

// Receives the update manager's per-frame call.
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void OnUpdate() = 0;
};

}  // namespace tarvik
