#include "items/GhostView.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "items/PowerupEffect.h"

namespace tarvik {

void GhostView::Show(PowerupEffect* effect) {
  ghostPowerUpEffect = effect;
  gameObject()->SetActive(true);
  blinking = false;
  if (spriteRenderer) spriteRenderer->SetAlpha(GHOST_ALPHA);
}

void GhostView::Hide() {
  ghostPowerUpEffect = nullptr;
  gameObject()->SetActive(false);
  if (spriteRenderer) spriteRenderer->SetAlpha(1.0f);
}

void GhostView::Update() {
  if (blinking || !ghostPowerUpEffect || ghostPowerUpEffect->GetDuration() <= 0.0f) return;
  if (ghostPowerUpEffect->GetRemainingTime() / ghostPowerUpEffect->GetDuration() * 100.0f <= 25.0f) blinking = true;
}

}  // namespace tarvik
