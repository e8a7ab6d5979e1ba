/*
 * Keeps a sprite aimed at a target and held inside the camera's bounds. Init picks the sprite by
 * kind and hangs the pointer under its container; SetTarget then gives LateUpdate something to
 * follow. Without a target LateUpdate changes nothing, and without a camera it still turns the
 * pointer but does not move it.
 */
#include "items/Indicator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/CameraController.h"

namespace tarvik {

void Indicator::Init(IndicatorType type, engine::Transform* parent) {
  SetType(type);
  transform()->SetParent(parent, false);
}

void Indicator::SetType(IndicatorType type) {
  indicatorType = type;
  ChooseSprite();
}

// The first entry of the kind wins. With no matching entry the renderer keeps the sprite it had.
void Indicator::ChooseSprite() {
  if (!spriteRenderer) return;
  for (const IndicatorTypeSprite& s : indicatorTypeSprites) {
    if (s.indicatorType == indicatorType) {
      spriteRenderer->SetSprite(s.sprite);
      return;
    }
  }
}

void Indicator::SetColor(engine::Color colour) {
  if (spriteRenderer) spriteRenderer->SetColor(colour);
}

void Indicator::Show() { gameObject()->SetActive(true); }
void Indicator::Hide() { gameObject()->SetActive(false); }
bool Indicator::IsVisible() const { return gameObject()->activeSelf(); }
void Indicator::Destroy() { engine::Destroy(gameObject()); }

void Indicator::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  const engine::Vector2 goal = t->position();
  // Measured from where the pointer stood before this call's move. A target 5 to the right gives
  // atan2(-5, 0), or -90 degrees; one straight above gives 0. At zero distance there is no
  // direction, so the old rotation stays.
  const engine::Vector2 d = goal - transform()->position();
  // The up axis (0, 1) turned by a degrees is (-sin a, cos a).
  if (d.x != 0.0f || d.y != 0.0f) transform()->SetRotation(std::atan2(-d.x, d.y) * engine::Mathf::Rad2Deg);
  CameraController* camera = CameraController::GetInstance();
  if (!camera) return;
  engine::Vector2 at = camera->GetWorldPositionInsideViewportBounds(goal);
  // Pulled in by half its size on the clamped sides, so the whole pointer stays inside the bounds.
  if (spriteRenderer) {
    const engine::Vector2 half = spriteRenderer->WorldSize() * 0.5f;
    const engine::Vector2 centre = camera->GetPosition();
    // A coordinate that differs from the goal was clamped. With the centre at 0, a half width of
    // 0.5 and a goal x of 12 clamped to 8, the pointer sits at 7.5; on the left, -8 becomes -7.5.
    if (at.x != goal.x) at.x += at.x > centre.x ? -half.x : half.x;
    if (at.y != goal.y) at.y += at.y > centre.y ? -half.y : half.y;
  }
  transform()->SetPosition(at);
}

}  // namespace tarvik
