#include "items/ShieldView.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "items/PowerupEffect.h"

namespace tarvik {

void ShieldView::Show(PowerupEffect* effect) {
  shieldEffect = effect;
  gameObject()->SetActive(true);
  blinking = false;
  transform()->SetLocalScale(1.0f);
}

void ShieldView::Hide(bool /*instantHide*/) {
  shieldEffect = nullptr;
  Finish();
}

void ShieldView::Finish() {
  gameObject()->SetActive(false);
  if (spriteRenderer) spriteRenderer->SetAlpha(1.0f);
}

void ShieldView::Update() {
  if (blinking || !shieldEffect || shieldEffect->GetDuration() <= 0.0f) return;
  const float percent = shieldEffect->GetRemainingTime() / shieldEffect->GetDuration() * 100.0f;
  if (spriteRenderer) spriteRenderer->SetAlpha(percent / 100.0f + 0.5f);
  if (percent <= 25.0f) blinking = true;
}

}  // namespace tarvik
