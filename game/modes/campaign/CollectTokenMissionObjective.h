#pragma once
// A spinning collectable: flying through it completes it and takes it out of the sky.
#include "modes/campaign/MissionObjective.h"

namespace tarvik {

class CollectTokenMissionObjective : public MissionObjective {
 public:
  static constexpr float SPIN_DURATION = 0.85f;

  void OnEnable() override;
  void OnDisable() override;
  bool IsSpinning() const;

 protected:
  void OnComplete() override {}
  void OnPlayerContact() override;

 private:
  int spinTween = -1;
};

}  // namespace tarvik
