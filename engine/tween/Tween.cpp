/*
 * Static entry points that look up the current scene's TweenManager on each call and pass the work
 * on. Every start packs its end value into four floats and returns a handle for chained setters.
 * Without a scene, or with a null object where one is needed, the handle is empty and the setters
 * on it do nothing, so call chains need no checks. Stopping, pausing and queries likewise reach
 * only the current scene's tweens.
 */
#include "engine/tween/Tween.h"

#include "engine/IAlphaTarget.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Owner may be null only for the value kinds; the manager refuses the others. Unused components
// are passed as 0.
TweenHandle Start(TweenKind kind, GameObject* owner, Component* target, float a, float b, float c, float d, float seconds) {
  TweenManager* m = Tween::Manager();
  if (!m) return {};
  const float to[4] = {a, b, c, d};
  return m->Start(kind, owner, target, to, seconds);
}

TweenHandle OnObject(TweenKind kind, GameObject* object, float a, float b, float seconds) {
  if (!object) return {};
  return Start(kind, object, nullptr, a, b, 0.0f, 0.0f, seconds);
}

}  // namespace

// Not cached, because the manager belongs to the scene and changes with it.
TweenManager* Tween::Manager() {
  Scene* scene = Scene::CurrentOrNull();
  return scene ? &scene->tweens() : nullptr;
}

// Start takes only the end value, so the start value is set on the returned handle, before any
// update runs.
TweenHandle Tween::Value(GameObject* owner, float from, float to, float seconds) {
  return Start(TweenKind::Value, owner, nullptr, to, 0.0f, 0.0f, 0.0f, seconds).SetFrom(from);
}

TweenHandle Tween::Value(GameObject* owner, Vector2 from, Vector2 to, float seconds) {
  return Start(TweenKind::Value2, owner, nullptr, to.x, to.y, 0.0f, 0.0f, seconds).SetFrom(from);
}

TweenHandle Tween::Value(GameObject* owner, Color from, Color to, float seconds) {
  return Start(TweenKind::ValueColor, owner, nullptr, to.r, to.g, to.b, to.a, seconds).SetFrom(from);
}

TweenHandle Tween::Move(GameObject* object, Vector2 to, float seconds) {
  return OnObject(TweenKind::Move, object, to.x, to.y, seconds);
}

TweenHandle Tween::MoveLocal(GameObject* object, Vector2 to, float seconds) {
  return OnObject(TweenKind::MoveLocal, object, to.x, to.y, seconds);
}

// The second 0 is filler. Single-axis kinds use only the first component and reread the other axis
// at each step, so MoveX and MoveY can run together on one object.
TweenHandle Tween::MoveX(GameObject* object, float to, float seconds) { return OnObject(TweenKind::MoveX, object, to, 0.0f, seconds); }
TweenHandle Tween::MoveY(GameObject* object, float to, float seconds) { return OnObject(TweenKind::MoveY, object, to, 0.0f, seconds); }
TweenHandle Tween::MoveLocalX(GameObject* object, float to, float seconds) {
  return OnObject(TweenKind::MoveLocalX, object, to, 0.0f, seconds);
}
TweenHandle Tween::MoveLocalY(GameObject* object, float to, float seconds) {
  return OnObject(TweenKind::MoveLocalY, object, to, 0.0f, seconds);
}

TweenHandle Tween::Scale(GameObject* object, Vector2 to, float seconds) {
  return OnObject(TweenKind::Scale, object, to.x, to.y, seconds);
}

// Fades one component only, even if several could fade. A null object is ignored quietly, while an
// object with nothing to fade logs a warning.
TweenHandle Tween::Alpha(GameObject* object, float to, float seconds) {
  if (!object) return {};
  for (const auto& c : object->components()) {
    if (dynamic_cast<IAlphaTarget*>(c.get())) return Alpha(c.get(), to, seconds);
  }
  Log::Warning("[Tween]: {Alpha} nothing to fade on " + object->name());
  return {};
}

TweenHandle Tween::Alpha(Component* target, float to, float seconds) {
  if (!target || !dynamic_cast<IAlphaTarget*>(target)) {
    Log::Warning("[Tween]: {Alpha} the target cannot fade");
    return {};
  }
  // Both the object and the component are recorded, so the tween stops when either is gone.
  return Start(TweenKind::Alpha, target->gameObject(), target, to, 0.0f, 0.0f, 0.0f, seconds);
}

TweenHandle Tween::Rotate(GameObject* object, float toDegrees, float seconds) {
  return OnObject(TweenKind::Rotate, object, toDegrees, 0.0f, seconds);
}

// Passes the added angle, not an end angle. The end is worked out when the tween starts moving: 90
// added to an object then at 30 ends at 120.
TweenHandle Tween::RotateAround(GameObject* object, float addDegrees, float seconds) {
  return OnObject(TweenKind::RotateAround, object, addDegrees, 0.0f, seconds);
}

// Cancelling leaves the value where it is; callComplete runs the completion callback but does not
// jump to the end.
void Tween::Cancel(int id, bool callComplete) {
  if (TweenManager* m = Manager()) m->Cancel(id, callComplete);
}
// Also stops free value tweens that were started with this object as owner.
void Tween::Cancel(GameObject* object, bool callComplete) {
  if (TweenManager* m = Manager()) m->Cancel(object, callComplete);
}
bool Tween::IsTweening(int id) {
  TweenManager* m = Manager();
  return m && m->IsTweening(id);
}
bool Tween::IsTweening(GameObject* object) {
  TweenManager* m = Manager();
  return m && m->IsTweening(object);
}
void Tween::Pause(int id) {
  if (TweenManager* m = Manager()) m->Pause(id);
}
void Tween::Pause(GameObject* object) {
  if (TweenManager* m = Manager()) m->Pause(object);
}
void Tween::Resume(int id) {
  if (TweenManager* m = Manager()) m->Resume(id);
}
void Tween::Resume(GameObject* object) {
  if (TweenManager* m = Manager()) m->Resume(object);
}

}  // namespace engine
