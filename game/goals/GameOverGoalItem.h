#pragma once
// A goal row of the game-over panel: its reward is paid as the row finishes its entry.
#include "goals/GoalItem.h"

namespace tarvik {

class GameOverGoalItem : public GoalItem {
 protected:
  void OnShowAnimationComplete() override;
};

}  // namespace tarvik
