#pragma once
// Starting and stopping value animations in the current scene:
//
//   Tween::Scale(icon, {1.3f, 1.3f}, 0.15f).SetEase(Ease::InQuad).SetLoopPingPong(1);
//   int id = Tween::Value(owner, 0.0f, 15.0f, 2.0f).SetOnUpdate([](float v) { ... }).id();
//   Tween::Cancel(id);
//
// Move, scale and rotate work on the object's transform, alpha on a component implementing
// IAlphaTarget. The start value is read when the tween starts (after its delay) unless SetFrom
// gives one. Tweens advance on scaled frame time unless told to ignore the time scale.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Tween {
 public:
  // Free values: the update callback receives the value. `owner` may be null; with an owner the
  // tween stops when it is destroyed and is found by Cancel(owner).
  static TweenHandle Value(GameObject* owner, float from, float to, float seconds);
  static TweenHandle Value(GameObject* owner, Vector2 from, Vector2 to, float seconds);
  static TweenHandle Value(GameObject* owner, Color from, Color to, float seconds);

  static TweenHandle Move(GameObject* object, Vector2 to, float seconds);
  static TweenHandle MoveLocal(GameObject* object, Vector2 to, float seconds);
  static TweenHandle MoveX(GameObject* object, float to, float seconds);
  static TweenHandle MoveY(GameObject* object, float to, float seconds);
  static TweenHandle MoveLocalX(GameObject* object, float to, float seconds);
  static TweenHandle MoveLocalY(GameObject* object, float to, float seconds);
  static TweenHandle Scale(GameObject* object, Vector2 to, float seconds);
  static TweenHandle Scale(GameObject* object, float to, float seconds) { return Scale(object, Vector2{to, to}, seconds); }
  // The first component of the object implementing IAlphaTarget.
  static TweenHandle Alpha(GameObject* object, float to, float seconds);
  // A given component; it must implement IAlphaTarget.
  static TweenHandle Alpha(Component* target, float to, float seconds);
  // Local rotation to an angle, or by an added angle, in degrees.
  static TweenHandle Rotate(GameObject* object, float toDegrees, float seconds);
  static TweenHandle RotateAround(GameObject* object, float addDegrees, float seconds);

  static void Cancel(int id, bool callComplete = false);
  static void Cancel(GameObject* object, bool callComplete = false);
  static bool IsTweening(int id);
  static bool IsTweening(GameObject* object);
  static void Pause(int id);
  static void Pause(GameObject* object);
  static void Resume(int id);
  static void Resume(GameObject* object);

  // The current scene's manager, or null outside a scene.
  static TweenManager* Manager();
};

}  // namespace engine
