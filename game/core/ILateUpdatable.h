#pragma once

namespace tarvik {

// Receives the update manager's call after every object's per-frame update.
class ILateUpdatable {
 public:
  virtual ~ILateUpdatable() = default;
  virtual void OnLateUpdate() = 0;
};

}  // namespace tarvik
