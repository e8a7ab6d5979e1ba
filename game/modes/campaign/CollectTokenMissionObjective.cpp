/*
 * Keeps one spin tween going while the token is enabled, held by its id, where -1 means none.
 */
#include "modes/campaign/CollectTokenMissionObjective.h"

#include "engine/tween/Tween.h"

namespace tarvik {

void CollectTokenMissionObjective::OnEnable() {
  // Cancelled first so that enabling twice cannot leave an older spin running with its id lost.
  engine::Tween::Cancel(spinTween);
  spinTween = engine::Tween::RotateAround(gameObject(), -360.0f, SPIN_DURATION)
                  .SetEase(engine::Ease::Linear)
                  .SetLoopClamp()
                  .id();
}

void CollectTokenMissionObjective::OnDisable() {
  engine::Tween::Cancel(spinTween);
  spinTween = -1;
}

bool CollectTokenMissionObjective::IsSpinning() const { return spinTween >= 0 && engine::Tween::IsTweening(spinTween); }

void CollectTokenMissionObjective::OnPlayerContact() {
  if (Complete()) Hide();
}

}  // namespace tarvik
