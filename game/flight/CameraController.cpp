/*
 * Drives the camera from two update steps: the fixed update places it at the target plus
 * positionOffset, and the late update lowers that offset while the intro plays. Zoom and shake run
 * as tweens that write the orthographic size and the tilt, so they do not disturb the position.
 * The view queries convert between world and viewport coordinates, where 0 to 1 spans the visible
 * area. Start registers with the UpdateManager and OnDestroy must undo it, as the manager is given
 * this object's pointer.
 */
#include "flight/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"

namespace tarvik {
namespace {
CameraController* g_instance = nullptr;
}

CameraController::CameraController() { g_instance = this; }

CameraController::~CameraController() {
  if (g_instance == this) g_instance = nullptr;
}

CameraController* CameraController::GetInstance() { return g_instance; }

void CameraController::Awake() {
  g_instance = this;
  playingIntroAnimation = false;
  // Later methods test gameCamera for null, and without a camera they answer with zeros or false,
  // or do nothing.
  gameCamera = gameObject()->GetComponent<engine::Camera>();
}

void CameraController::Start() {
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->AddFixedUpdatable(this);
    um->AddLateUpdatable(this);
  }
}

void CameraController::OnDestroy() {
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->RemoveFixedUpdatable(this);
    um->RemoveLateUpdatable(this);
  }
}

engine::Vector2 CameraController::GetPosition() const { return transform()->position(); }

void CameraController::OnFixedUpdate() {
  // While the target handle is empty the camera stays where it is.
  if (const engine::Transform* t = target.Get()) transform()->SetPosition(t->position() + positionOffset);
}

bool CameraController::IsOffScreen(const engine::Transform* placement) const {
  if (!gameCamera || !placement) return false;
  const engine::Vector2 v = gameCamera->WorldToViewportPoint(placement->position());
  // Tests the position alone, not the size of the object, and a point exactly on an edge still
  // counts as on screen.
  return v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f;
}

CameraRect CameraController::GetScreenBoundsInWorld() const {
  const engine::Vector2 lowerLeft = ConvertFromViewportToWorldPosition({0.0f, 0.0f});
  const engine::Vector2 upperRight = ConvertFromViewportToWorldPosition({1.0f, 1.0f});
  return {lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y};
}

engine::Vector2 CameraController::GetViewportPositionByWorldPosition(engine::Vector2 p) const {
  if (!gameCamera) return {};
  const engine::Vector2 v = gameCamera->WorldToViewportPoint(p);
  // Clamping moves an off-screen point to the nearest edge: a viewport position of (1.4, 0.5) is
  // returned as (1, 0.5).
  return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

engine::Vector2 CameraController::GetWorldPositionInsideViewportBounds(engine::Vector2 p) const {
  engine::Vector2 v = GetViewportPositionByWorldPosition(p);
  // The engine's clamp tests the lower limit first, so even a crossed pair of limits answers as
  // the game was tuned with (below the lower limit gives the lower one).
  v.x = engine::Mathf::Clamp(v.x, viewportBounds.x, viewportBounds.width);
  // The bottom limit is in height and the top in y, so height is passed as the lower limit; the
  // default bounds allow 0 to 1.
  v.y = engine::Mathf::Clamp(v.y, viewportBounds.height, viewportBounds.y);
  return ConvertFromViewportToWorldPosition(v);
}

engine::Vector2 CameraController::ConvertFromViewportToWorldPosition(engine::Vector2 v) const {
  if (!gameCamera) return {};
  return gameCamera->ViewportToWorldPoint(v);
}

void CameraController::SetCameraSmallDistance(bool animate) {
  SetCameraDistance(static_cast<float>(CameraDistance::SMALL_DISTANCE), animate);
}
void CameraController::SetCameraMediumDistance(bool animate) {
  SetCameraDistance(static_cast<float>(CameraDistance::MEDIUM_DISTANCE), animate);
}
void CameraController::SetCameraLargeDistance(bool animate) {
  SetCameraDistance(static_cast<float>(CameraDistance::LARGE_DISTANCE), animate);
}

void CameraController::SetCameraDistance(float distance, bool animate) {
  if (!animate) {
    if (gameCamera) gameCamera->SetOrthographicSize(distance);
    return;
  }
  if (!gameCamera) return;
  // The start size loses its fraction, so a zoom that begins at 16.4 starts from 16. That value
  // also picks the easing: going to 20 uses InQuad, going to 15 uses OutQuad.
  const float from = std::trunc(gameCamera->orthographicSize());
  engine::Camera* camera = gameCamera;
  zoomTween = engine::Tween::Value(gameObject(), from, distance, ZOOM_DURATION)
                  .SetEase(distance >= from ? engine::Ease::InQuad : engine::Ease::OutQuad)
                  .SetOnUpdate([camera](float size) { camera->SetOrthographicSize(size); })
                  .id();
}

void CameraController::Shake(float force, int repeat) {
  if (!gameCamera) return;
  engine::Camera* camera = gameCamera;
  // Scaled before the tween is built, so a force of 1 becomes a tilt of 0.3 while the duration and
  // repeat count stay the same.
  if (reducedShake) force *= REDUCED_SHAKE_FACTOR;
  shakeTween = engine::Tween::Value(gameObject(), 0.0f, force, SHAKE_DURATION)
                   .SetEase(engine::Ease::Shake)
                   .SetLoopClamp(repeat)
                   .SetOnUpdate([camera](float degrees) { camera->SetTilt(degrees); })
                   .SetOnComplete([camera] { camera->SetTilt(0.0f); })
                   .id();
}

// Falls in a straight line from 1 at distance 0 to 0.5 at distance 1.5, and stays at 0.5 beyond
// that.
float CameraController::CollisionShakeForce(float distance) { return std::max(1.0f - distance / 3.0f, 0.5f); }

void CameraController::PlayIntroAnimation(std::function<void()> callback) {
  playingIntroAnimation = true;
  introElapsedTime = 0.0f;
  onIntroAnimationCompleteCallback = std::move(callback);
  // Lifts the camera above the target from the next fixed update on; the late update then brings
  // it down.
  positionOffset.y = INTRO_HEIGHT;
}

void CameraController::OnPlayIntroAnimationComplete() {
  if (onIntroAnimationCompleteCallback) onIntroAnimationCompleteCallback();
}

void CameraController::OnLateUpdate() {
  if (!playingIntroAnimation) return;
  introElapsedTime += engine::Time::deltaTime();
  // Worked out from the total elapsed time rather than step by step: after 1.5 s the offset is 20
  // - 10 = 10, and after about 3 s it reaches 0.
  positionOffset.y = INTRO_HEIGHT - introElapsedTime * INTRO_SPEED;
  if (positionOffset.y <= 0.0f) {
    // The flag is cleared and the offset set to exactly 0 before the callback, which therefore
    // sees a finished intro; a long last frame would otherwise leave the camera below its target.
    playingIntroAnimation = false;
    positionOffset.y = 0.0f;
    OnPlayIntroAnimationComplete();
  }
}

// The orthographic size is half the height, so the medium distance of 17 shows 34 world units.
float CameraController::GetHeight() const { return gameCamera ? 2.0f * gameCamera->orthographicSize() : 0.0f; }
float CameraController::GetWidth() const { return gameCamera ? GetHeight() * gameCamera->aspect() : 0.0f; }

}  // namespace tarvik
