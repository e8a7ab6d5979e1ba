#pragma once
// A flying icon on the screen layer: bursts out from where it appears, then flies to its target
// after its delay and goes.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tarvik {

class ParticleObject : public engine::Behaviour {
 public:
  // Set in the template.
  engine::Ease moveEaseType = engine::Ease::OutBack;
  engine::Ease expandEaseType = engine::Ease::OutQuad;
  float moveAnimationDuration = 0.6f;
  float expandAnimationDuration = 0.25f;

  // `origin` and `target` are points in the parent rectangle's space.
  void Init(engine::Vector2 origin, engine::Vector2 target, float delay);
  float GetDelay() const { return delay; }
  engine::Vector2 GetTargetPosition() const { return targetPosition; }
  bool IsFlying() const { return tweenUniqueId >= 0; }

 protected:
  virtual void OnInit() {}
  virtual void OnComplete() {}

 private:
  void Expand();
  void Move();
  void Complete();

  engine::Vector2 targetPosition{};
  float delay = 0.0f;
  int tweenUniqueId = -1;
};

}  // namespace tarvik
