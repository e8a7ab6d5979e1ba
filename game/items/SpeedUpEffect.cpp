#include "items/SpeedUpEffect.h"

#include "flight/CameraController.h"
#include "flight/ISpeedUpable.h"
#include "services/AudioManager.h"

namespace tarvik {

void SpeedUpEffect::Apply() {
  PowerupEffect::Apply();
  if (auto* flyer = dynamic_cast<ISpeedUpable*>(GetTarget())) {
    defaultSpeed = flyer->GetSpeed();
    flyer->SetSpeed(defaultSpeed + static_cast<float>(SPEED_UP_BONUS));
    applied = true;
  }
  if (CameraController* camera = CameraController::GetInstance()) camera->SetCameraMediumDistance(true);
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPowerUpSpeedUp();
}

void SpeedUpEffect::Stop() {
  // Restored once: a second stop must not put back a speed read before another effect ran.
  if (applied) {
    if (auto* flyer = dynamic_cast<ISpeedUpable*>(GetTarget())) flyer->SetSpeed(defaultSpeed);
    applied = false;
  }
  if (CameraController* camera = CameraController::GetInstance()) camera->SetCameraSmallDistance(true);
}

}  // namespace tarvik
