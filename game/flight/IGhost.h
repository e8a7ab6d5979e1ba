#pragma once
#include "flight/IPowerUpable.h"

namespace tarvik {

// Can turn into a ghost that missiles pass through, and back.
class IGhost : public virtual IPowerUpable {
 public:
  virtual void OnBecameGhost() = 0;
  virtual void OnTurnBackFromGhost() = 0;
};

}  // namespace tarvik
