#pragma once
// The one game camera: follows the aircraft from a fixed offset, zooms between three distances,
// shakes, plays the intro descent, and answers where things are relative to the view.
#include <functional>

#include "core/IFixedUpdatable.h"
#include "core/ILateUpdatable.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {
class Camera;
}

namespace tarvik {

// Four numbers in the engine's rectangle layout. For the viewport bounds: left in x, top in y,
// right in width, bottom in height. For the screen bounds: the lower-left corner in x and y, the
// upper-right corner in width and height.
struct CameraRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

class CameraController : public engine::Behaviour, public IFixedUpdatable, public ILateUpdatable {
 public:
  // Orthographic sizes: half the visible height in world units.
  enum class CameraDistance : int { SMALL_DISTANCE = 15, MEDIUM_DISTANCE = 17, LARGE_DISTANCE = 20 };
  static constexpr float ZOOM_DURATION = 0.35f;
  static constexpr float SHAKE_DURATION = 0.1f;
  static constexpr float INTRO_HEIGHT = 20.0f;
  static constexpr float INTRO_SPEED = 6.6666665f;  // units per second: 20 units in 3 s

  CameraController();
  ~CameraController() override;

  static CameraController* GetInstance();

  // Set in the scene; the game manager writes the target.
  engine::Handle<engine::Transform> target;
  engine::Vector2 positionOffset{};
  CameraRect viewportBounds{0.0f, 1.0f, 1.0f, 0.0f};

  engine::Camera* GetCamera() const { return gameCamera; }
  engine::Vector2 GetPosition() const;
  const CameraRect& GetViewportBounds() const { return viewportBounds; }
  void SetTarget(engine::Transform* newTarget) { target = newTarget; }

  bool IsOffScreen(const engine::Transform* placement) const;
  CameraRect GetScreenBoundsInWorld() const;
  engine::Vector2 GetViewportPositionByWorldPosition(engine::Vector2 p) const;
  // The nearest point to p inside the viewport bounds, in the world.
  engine::Vector2 GetWorldPositionInsideViewportBounds(engine::Vector2 p) const;
  engine::Vector2 ConvertFromViewportToWorldPosition(engine::Vector2 v) const;

  void SetCameraSmallDistance(bool animate);
  void SetCameraMediumDistance(bool animate);
  void SetCameraLargeDistance(bool animate);
  void SetCameraDistance(float distance, bool animate);
  void Shake(float force, int repeat);
  // The player's setting for a calmer view: shakes keep their rhythm at a fraction of the force.
  static constexpr float REDUCED_SHAKE_FACTOR = 0.3f;
  static void SetReducedShake(bool reduced) { reducedShake = reduced; }
  static bool IsReducedShake() { return reducedShake; }
  // The shake of a missile collision `distance` units from the aircraft.
  static float CollisionShakeForce(float distance);

  void PlayIntroAnimation(std::function<void()> callback);
  void OnPlayIntroAnimationComplete();
  bool IsPlayingIntroAnimation() const { return playingIntroAnimation; }

  float GetHeight() const;
  float GetWidth() const;

  void OnFixedUpdate() override;
  void OnLateUpdate() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Camera* gameCamera = nullptr;
  bool playingIntroAnimation = false;
  float introElapsedTime = 0.0f;
  std::function<void()> onIntroAnimationCompleteCallback;
  int zoomTween = -1;
  int shakeTween = -1;
  static inline bool reducedShake = false;
};

}  // namespace tarvik
