/*
 * Makes the sprite half transparent from Show to Hide and polls the effect's remaining time to
 * start the blinking. The effect is held as a plain pointer, so it must stay alive until Hide.
 */
#include "items/GhostView.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "items/PowerupEffect.h"

namespace tarvik {

void GhostView::Show(PowerupEffect* effect) {
  ghostPowerUpEffect = effect;
  gameObject()->SetActive(true);
  blinking = false;
  if (spriteRenderer) {
    // A blink left from an earlier effect would go on overwriting the alpha set here.
    engine::Tween::Cancel(spriteRenderer->gameObject());
    spriteRenderer->SetAlpha(GHOST_ALPHA);
  }
}

void GhostView::Hide() {
  ghostPowerUpEffect = nullptr;
  if (spriteRenderer) engine::Tween::Cancel(spriteRenderer->gameObject());
  gameObject()->SetActive(false);
  if (spriteRenderer) spriteRenderer->SetAlpha(1.0f);
}

void GhostView::Update() {
  if (blinking || !ghostPowerUpEffect || ghostPowerUpEffect->GetDuration() <= 0.0f) return;
  // For a 30 s effect the blinking starts with 7.5 s left; the flag set below keeps later updates
  // from starting the tween again.
  if (ghostPowerUpEffect->GetRemainingTime() / ghostPowerUpEffect->GetDuration() * 100.0f > 25.0f) return;
  blinking = true;
  if (spriteRenderer) {
    engine::Tween::Alpha(spriteRenderer, 1.0f, 0.35f)
        .SetFrom(spriteRenderer->GetAlpha())
        .SetEase(engine::Ease::InQuad)
        .SetLoopPingPong(0);
  }
}

}  // namespace tarvik
