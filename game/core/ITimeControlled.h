#pragma once

namespace tarvik {

// Follows the time manager's local time scale (only the missiles do: slow motion slows the threats,
// not the player).
class ITimeControlled {
 public:
  virtual ~ITimeControlled() = default;
  virtual void OnTimeScaleChange(float timeScale) = 0;
};

}  // namespace tarvik
