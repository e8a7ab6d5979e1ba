#pragma once

namespace tarvik {

class BaseMissile;

// Whoever launched a missile; told once when the missile's destruction begins.
class IMissileController {
 public:
  virtual ~IMissileController() = default;
  virtual void OnMissleDestroyed(BaseMissile* missile) = 0;
};

}  // namespace tarvik
