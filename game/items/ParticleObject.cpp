/*
 * Runs an icon through a chain of two tweens: Init places it and starts the burst, the burst's end
 * starts the delayed flight, and the flight's end destroys the object. tweenUniqueId follows the
 * current tween, and a negative id makes the chain go straight to its next step, since no callback
 * can be expected.
 */
#include "items/ParticleObject.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tarvik {

void ParticleObject::Init(engine::Vector2 origin, engine::Vector2 target, float newDelay) {
  targetPosition = target;
  delay = newDelay;
  transform()->SetLocalPosition(origin);
  OnInit();
  Expand();
}

void ParticleObject::Expand() {
  engine::Vector2 size{0.0f, 0.0f};
  if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) size = rect->size();
  // A 40 by 40 icon lands up to 80 units away on each axis; without a rectangle the offset is
  // zero.
  const float dx = engine::Random::RangeF(-2.0f * size.x, 2.0f * size.x);
  const float dy = engine::Random::RangeF(-2.0f * size.y, 2.0f * size.y);
  tweenUniqueId = engine::Tween::MoveLocal(gameObject(), transform()->localPosition() + engine::Vector2{dx, dy}, expandAnimationDuration)
                      .SetEase(expandEaseType)
                      .SetOnComplete([this] { Move(); })
                      .id();
  if (tweenUniqueId < 0) Move();
}

void ParticleObject::Move() {
  tweenUniqueId = engine::Tween::MoveLocal(gameObject(), targetPosition, moveAnimationDuration)
                      .SetEase(moveEaseType)
                      .SetDelay(delay)
                      .SetOnComplete([this] { Complete(); })
                      .id();
  if (tweenUniqueId < 0) Complete();
}

void ParticleObject::Complete() {
  // The hook runs before the object is destroyed, so subclasses can still use it.
  OnComplete();
  if (tweenUniqueId >= 0) engine::Tween::Cancel(tweenUniqueId);
  tweenUniqueId = -1;
  engine::Destroy(gameObject());
}

}  // namespace tarvik
