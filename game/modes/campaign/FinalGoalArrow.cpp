#include "modes/campaign/FinalGoalArrow.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace tarvik {

void FinalGoalArrow::PlayAnimation() {
  StopAnimation();
  // Along the goal's own axes, so that a mission laid out turned still has its arrows swing at the
  // goal.
  const engine::Vector2 at = transform()->localPosition();
  engine::TweenHandle h = animationDirection == AnimationDirection::HORIZONTALLY
                              ? engine::Tween::MoveLocalX(gameObject(), at.x + distance, animationDuration)
                              : engine::Tween::MoveLocalY(gameObject(), at.y + distance, animationDuration);
  tween = h.SetEase(engine::Ease::InOutQuad).SetLoopPingPong().id();
}

void FinalGoalArrow::StopAnimation() {
  engine::Tween::Cancel(tween);
  tween = -1;
}

bool FinalGoalArrow::IsAnimating() const { return tween >= 0 && engine::Tween::IsTweening(tween); }

}  // namespace tarvik
