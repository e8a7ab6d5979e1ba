#pragma once
#include "flight/IPowerUpable.h"

namespace tarvik {

// Can carry a shield that absorbs one hit.
class IShieldable : public virtual IPowerUpable {
 public:
  virtual void EnableShield() = 0;
  virtual void DisableShield() = 0;
  virtual bool IsShielded() const = 0;
};

}  // namespace tarvik
