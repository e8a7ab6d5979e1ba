/*
 * Shows the shield as scale and alpha changes driven by a running effect. Show pops it in and then
 * pulses it, Update fades it with the remaining time until a blink tween takes over, and Hide
 * drops the effect and shrinks it away.
 */
#include "items/ShieldView.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "items/PowerupEffect.h"

namespace tarvik {

void ShieldView::Show(PowerupEffect* effect) {
  shieldEffect = effect;
  gameObject()->SetActive(true);
  blinking = false;
  // A shrink left over from Hide would otherwise end in Finish and switch the new shield off.
  CancelAnimations();
  engine::GameObject* view = gameObject();
  engine::Tween::Scale(view, 1.0f, 0.15f)
      .SetFrom(engine::Vector2{0.0f, 0.0f})
      .SetEase(engine::Ease::OutQuad)
      .SetOnComplete([view] {
        engine::Tween::Scale(view, 1.1f, 0.65f).SetEase(engine::Ease::InOutSine).SetLoopPingPong(0);
      });
}

void ShieldView::Hide(bool instantHide) {
  CancelAnimations();
  shieldEffect = nullptr;
  if (instantHide || !gameObject()->activeSelf()) {
    Finish();
    return;
  }
  engine::Tween::Scale(gameObject(), 0.0f, 0.15f)
      .SetFrom(engine::Vector2{1.0f, 1.0f})
      .SetEase(engine::Ease::OutQuad)
      .SetOnComplete([this] { Finish(); });
}

void ShieldView::CancelAnimations() {
  engine::Tween::Cancel(gameObject());
  if (spriteRenderer) engine::Tween::Cancel(spriteRenderer->gameObject());
}

void ShieldView::Finish() {
  gameObject()->SetActive(false);
  if (spriteRenderer) spriteRenderer->SetAlpha(1.0f);
}

void ShieldView::Update() {
  if (blinking || !shieldEffect || shieldEffect->GetDuration() <= 0.0f) return;
  const float percent = shieldEffect->GetRemainingTime() / shieldEffect->GetDuration() * 100.0f;
  // Full time gives 1.5, half gives 1.0 and a quarter gives 0.75, where the blink starts.
  const float alpha = percent / 100.0f + 0.5f;
  if (spriteRenderer) spriteRenderer->SetAlpha(alpha);
  if (percent <= 25.0f) {
    // From here the tween owns the alpha, and the flag keeps Update from writing over it.
    blinking = true;
    if (spriteRenderer) {
      engine::Tween::Alpha(spriteRenderer, 0.0f, 0.35f).SetFrom(alpha).SetEase(engine::Ease::OutQuad).SetLoopPingPong(0);
    }
  }
}

}  // namespace tarvik
