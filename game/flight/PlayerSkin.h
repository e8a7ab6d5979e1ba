#pragma once
// The look of the flying aircraft: the sprite for straight flight and both turns, the high-speed
// effect, the shield and ghost views, a gentle hover pulse, and the aircraft's explosion. One
// template per aircraft; one live copy hangs under the aircraft.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class IExplosive;
class PowerupEffect;
class ShieldView;
class GhostView;

class PlayerSkin : public engine::Behaviour {
 public:
  static constexpr float HOVER_SCALE = 1.08f;
  static constexpr float HOVER_DURATION = 0.9f;

  // Set in the template.
  engine::render::SpriteRenderer* spriteRenderer = nullptr;
  engine::GameObject* highSpeedEffect = nullptr;
  ShieldView* shieldView = nullptr;
  GhostView* ghostView = nullptr;
  std::string forwardSprite;
  std::string turnLeftSprite;
  std::string turnRightSprite;

  // Hangs the skin under `parent` at its origin; both views hidden at once.
  void Init(engine::Transform* parent);
  void DestroySelf();

  void OnMovingForward();
  void OnMovingLeft();
  void OnMovingRight();
  void ShowHighSpeedEffect();
  void HideHighSpeedEffect();
  void ShowShield(PowerupEffect* shieldEffect);
  void HideShield(bool instantHide);
  void ShowGhost(PowerupEffect* ghostPowerUpEffect);
  void HideGhost();
  // The hover pulse: scale 1 to 1.08 and back over 0.9 s, without end. Never runs twice at once.
  void PlayGlidingAnimation();
  void StopGlidingAnimation();
  bool IsGlidingAnimationPlaying() const;
  // Before a run: what the window needs to draw the three sprites at every angle and hover size.
  void PrepareDrawing() const;
  // The aircraft's explosion from the pool "player explosion", at the skin's world position; it
  // calls source.OnExplode() when it has played out.
  void PlayExplosionAnimation(IExplosive* source);

  const std::string& GetForwardSprite() const { return forwardSprite; }
  const std::string& GetTurnLeftSprite() const { return turnLeftSprite; }
  const std::string& GetTurnRightSprite() const { return turnRightSprite; }
  // The sprite shown now.
  std::string GetCurrentSprite() const;
  ShieldView* GetShieldView() const { return shieldView; }
  GhostView* GetGhostView() const { return ghostView; }

 private:
  void SetSprite(const std::string& sprite);

  int hoverTween = -1;
};

}  // namespace tarvik
