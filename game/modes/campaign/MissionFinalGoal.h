#pragma once
// The mission's last objective, pointed at by its swinging arrows.
#include <vector>

#include "modes/campaign/MissionObjective.h"

namespace tarvik {

class FinalGoalArrow;

class MissionFinalGoal : public MissionObjective {
 public:
  // Set in the scene.
  std::vector<FinalGoalArrow*> finalGoalArrows;

  void OnEnable() override;
  void OnDisable() override;
  engine::Color GetIndicatorColor() const override { return engine::Color::White(); }

 protected:
  void OnComplete() override {}
  void OnPlayerContact() override;
};

}  // namespace tarvik
