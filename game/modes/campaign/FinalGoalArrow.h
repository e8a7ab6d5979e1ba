#pragma once
// An arrow beside the final goal that swings towards it and back while the goal is shown.
#include <cstdint>

#include "engine/Behaviour.h"

namespace tarvik {

enum class AnimationDirection : int32_t { HORIZONTALLY = 1, VERTICALLY = 2 };

class FinalGoalArrow : public engine::Behaviour {
 public:
  // Set in the scene.
  float distance = 1.0f;           // world units
  float animationDuration = 0.5f;  // seconds
  AnimationDirection animationDirection = AnimationDirection::HORIZONTALLY;

  // From where the arrow is now; a stopped arrow stays where it stopped.
  void PlayAnimation();
  void StopAnimation();
  bool IsAnimating() const;

 private:
  int tween = -1;
};

}  // namespace tarvik
