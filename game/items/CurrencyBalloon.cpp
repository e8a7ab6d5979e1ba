/*
 * Bobs the balloon between 60 and 70 local units while it is shown; Show cancels an earlier bob
 * first, so repeated calls do not stack.
 */
#include "items/CurrencyBalloon.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace tarvik {

void CurrencyBalloon::Show() {
  gameObject()->SetActive(true);
  engine::Tween::Cancel(gameObject());
  engine::Tween::MoveLocalY(gameObject(), HIGH_Y, BOB_DURATION).SetFrom(LOW_Y).SetEase(engine::Ease::OutSine).SetLoopPingPong(0);
}

void CurrencyBalloon::Hide() {
  gameObject()->SetActive(false);
  engine::Tween::Cancel(gameObject());
}

}  // namespace tarvik
