#pragma once
// The blinking warning at the view's border nearest to a wave's spawn point. It blinks 15 times,
// ever faster, then tells its observers (the wave launches the missile) and removes itself.
#include <cstdint>
#include <vector>

#include "core/IGameStateObserver.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "missiles/MissileAlertDuration.h"
#include "missiles/MissileType.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class IMissileAlertObserver;
class SpawnPoint;

class MissileAlert : public engine::Behaviour, public IGameStateObserver {
 public:
  static constexpr float BLINK_END_VALUE = 15.0f;

  // Engine late update: the placement follows the spawn point every frame.
  MissileAlert() : engine::Behaviour(engine::kEngineLateUpdate) {}
  ~MissileAlert() override;

  // Set in the scene: the blinking sprite and its size in world units.
  engine::render::SpriteRenderer* image = nullptr;
  engine::Vector2 imageSize{1.0f, 1.0f};

  void Init(MissileType missileType, SpawnPoint* spawnPoint, engine::Transform* parent);
  void Show(MissileAlertDuration duration);
  void RegisterObserver(IMissileAlertObserver* observer);
  void RemoveObserver(IMissileAlertObserver* observer);
  void Destroy();

  SpawnPoint* GetSpawnPoint() const { return spawnPoint; }
  MissileType GetMissileType() const { return missileType; }
  bool IsImageVisible() const { return imageVisible; }
  bool IsShowing() const { return animating; }
  float GetDuration() const { return duration; }

  void OnPause() override;
  void OnUnpause() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnAnimationUpdate(float value);
  void OnAnimationComplete();
  void SetImageVisible(bool visible);

  std::vector<IMissileAlertObserver*> observers;
  int animationPreviousValue = 0;
  MissileType missileType = MissileType::TARGET_FOLLOW;
  SpawnPoint* spawnPoint = nullptr;
  bool animating = false;
  bool destroyed = false;
  bool registeredWithGame = false;
  float duration = 0.0f;
  int tween = -1;
  bool imageVisible = true;
};

}  // namespace tarvik
