#pragma once
#include "flight/IPowerUpable.h"

namespace tarvik {

// Has a forward speed the speed-up effect can raise and restore.
class ISpeedUpable : public virtual IPowerUpable {
 public:
  virtual float GetSpeed() const = 0;
  virtual void SetSpeed(float speed) = 0;
};

}  // namespace tarvik
