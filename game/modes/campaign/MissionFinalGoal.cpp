/*
 * Ties the arrows to the goal: they swing while it is enabled and stop when it is disabled, and a
 * completing contact hides it.
 */
#include "modes/campaign/MissionFinalGoal.h"

#include "modes/campaign/FinalGoalArrow.h"

namespace tarvik {

void MissionFinalGoal::OnEnable() {
  for (FinalGoalArrow* a : finalGoalArrows) a->PlayAnimation();
}

void MissionFinalGoal::OnDisable() {
  for (FinalGoalArrow* a : finalGoalArrows) a->StopAnimation();
}

void MissionFinalGoal::OnPlayerContact() {
  if (Complete()) Hide();
}

}  // namespace tarvik
