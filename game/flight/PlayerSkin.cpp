/*
 * Swaps the sprites of one renderer, passes shield and ghost requests to their views, pulses the
 * sprite's scale and starts the explosion. The parts set in the template are checked before use,
 * so a skin lacking one skips that effect. The pulse is tracked through the renderer's game
 * object, which its start, stop and query calls share. An explosion comes from the pool and
 * reports back to the source given by the caller.
 */
#include "flight/PlayerSkin.h"

#include <cmath>

#include "core/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flight/IExplosive.h"
#include "items/GhostView.h"
#include "missiles/BaseExplosion.h"
#include "items/ShieldView.h"

namespace tarvik {

void PlayerSkin::Init(engine::Transform* parent) {
  transform()->SetParent(parent, false);
  if (shieldView) shieldView->Hide(true);
  if (ghostView) ghostView->Hide();
}

// The pulse is cancelled first because its target goes away with the skin.
void PlayerSkin::DestroySelf() {
  StopGlidingAnimation();
  engine::Destroy(gameObject());
}

// An unchanged sprite is not set again, so the movement calls can be repeated while a direction is
// held.
void PlayerSkin::SetSprite(const std::string& sprite) {
  if (spriteRenderer && spriteRenderer->sprite() != sprite) spriteRenderer->SetSprite(sprite);
}

void PlayerSkin::OnMovingForward() { SetSprite(forwardSprite); }
void PlayerSkin::OnMovingLeft() { SetSprite(turnLeftSprite); }
void PlayerSkin::OnMovingRight() { SetSprite(turnRightSprite); }

std::string PlayerSkin::GetCurrentSprite() const { return spriteRenderer ? spriteRenderer->sprite() : std::string(); }

void PlayerSkin::ShowHighSpeedEffect() {
  if (highSpeedEffect) highSpeedEffect->SetActive(true);
}

void PlayerSkin::HideHighSpeedEffect() {
  if (highSpeedEffect) highSpeedEffect->SetActive(false);
}

void PlayerSkin::ShowShield(PowerupEffect* shieldEffect) {
  if (shieldView) shieldView->Show(shieldEffect);
}

void PlayerSkin::HideShield(bool instantHide) {
  if (shieldView) shieldView->Hide(instantHide);
}

void PlayerSkin::ShowGhost(PowerupEffect* ghostPowerUpEffect) {
  if (ghostView) ghostView->Show(ghostPowerUpEffect);
}

void PlayerSkin::HideGhost() {
  if (ghostView) ghostView->Hide();
}

void PlayerSkin::PlayGlidingAnimation() {
  if (!spriteRenderer) return;
  if (IsGlidingAnimationPlaying()) StopGlidingAnimation();
  // Starting from scale 1 makes a restarted pulse independent of the size at which the cancelled
  // one stopped.
  hoverTween = engine::Tween::Scale(spriteRenderer->gameObject(), HOVER_SCALE, HOVER_DURATION)
                   .SetFrom(engine::Vector2{1.0f, 1.0f})
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoopPingPong(0)
                   .id();
}

void PlayerSkin::StopGlidingAnimation() {
  // Cancelling goes by game object, not by the stored id, so other tweens on the renderer's object
  // would stop too.
  if (spriteRenderer && engine::Tween::IsTweening(spriteRenderer->gameObject())) engine::Tween::Cancel(spriteRenderer->gameObject());
  hoverTween = -1;
}

bool PlayerSkin::IsGlidingAnimationPlaying() const {
  return spriteRenderer && engine::Tween::IsTweening(spriteRenderer->gameObject());
}

void PlayerSkin::PrepareDrawing() const {
  if (!spriteRenderer) return;
  // The hover may be under way: its sizes are counted from the skin's resting scale.
  const float now = std::fabs(spriteRenderer->transform()->localScale().x);
  // A zero scale has no ratio to the pulse sizes and would divide by zero below.
  if (now <= 0.0f) return;
  for (const std::string* sprite : {&forwardSprite, &turnLeftSprite, &turnRightSprite}) {
    // The sizes are ratios to the present scale: at rest 1 and 1.08, but caught at 1.04 about 0.96
    // and 1.04.
    if (!sprite->empty()) spriteRenderer->PrepareTurns(1.0f / now, HOVER_SCALE / now, *sprite);
  }
}

void PlayerSkin::PlayExplosionAnimation(IExplosive* source) {
  PoolManager* pools = PoolManager::GetInstance();
  PoolableObject* pooled = pools ? pools->GetObjectById(PlayerExplosion::POOL_ID) : nullptr;
  auto* explosion = dynamic_cast<BaseExplosion*>(pooled);
  if (!explosion) {
    // A pooled object of another type goes back, otherwise the pool would lose it.
    if (pooled) pools->ReleaseToPool(pooled);
    if (source) source->OnExplode();  // no explosion to play: the defeat follows at once
    return;
  }
  explosion->Init(source, transform()->position(), nullptr);
}

}  // namespace tarvik
