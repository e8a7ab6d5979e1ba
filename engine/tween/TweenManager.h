#pragma once
// The scene's value animations. Each tween animates one value of one object (or a free value with
// an update callback) from a start to an end over a duration, with an easing curve, a delay,
// clamp or ping-pong loops, update and completion callbacks. Tweens are identified by id and by
// the object they belong to; a tween whose object (or target component) is destroyed stops
// silently. Slots for 800 tweens are made up front, so running them allocates nothing per frame.
//
// Start through the Tween facade (engine/tween/Tween.h); a TweenHandle configures the new tween.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/IAlphaTarget.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

enum class TweenKind {
  Value, Value2, ValueColor,
  Move, MoveLocal, MoveX, MoveY, MoveLocalX, MoveLocalY,
  Scale, Alpha, Rotate, RotateAround,
};

enum class TweenLoop { Once, Clamp, PingPong };

// Chained configuration of one started tween. A handle to a tween that has finished or was
// cancelled does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, int id) : manager_(manager), id_(id) {}

  // -1 for a tween that could not start.
  int id() const { return id_; }
  bool valid() const;

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // Plays `count` times in all: 0 plays once, a negative count or no count without end.
  TweenHandle& SetLoopClamp(int count);
  TweenHandle& SetLoopClamp() { return SetLoopClamp(-1); }
  // `count` times there and back (0 or less: without end).
  TweenHandle& SetLoopPingPong(int count = 0);
  TweenHandle& SetLoopOnce();
  // Runs on unscaled time (UI while the game is paused).
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  // Overrides the start value that would otherwise be read when the tween starts.
  TweenHandle& SetFrom(float from);
  TweenHandle& SetFrom(Vector2 from);
  TweenHandle& SetFrom(Color from);
  // Value tweens get the value; other kinds get the eased fraction.
  TweenHandle& SetOnUpdate(std::function<void(float)> onUpdate);
  TweenHandle& SetOnUpdate(std::function<void(Vector2)> onUpdate);
  TweenHandle& SetOnUpdate(std::function<void(Color)> onUpdate);
  TweenHandle& SetOnComplete(std::function<void()> onComplete);

 private:
  TweenManager* manager_ = nullptr;
  int id_ = -1;
};

class TweenManager {
 public:
  static constexpr int kPreallocated = 800;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Called once per frame by the scene, after Update.
  void Update(float scaledDelta, float unscaledDelta);

  // `owner` may be null for a free value tween; `target` is the component an alpha tween fades.
  TweenHandle Start(TweenKind kind, GameObject* owner, Component* target, const float to[4], float duration);

  void Cancel(int id, bool callComplete = false);
  void Cancel(const GameObject* owner, bool callComplete = false);
  void CancelAll(bool callComplete = false);
  bool IsTweening(int id) const;
  bool IsTweening(const GameObject* owner) const;
  void Pause(int id);
  void Pause(const GameObject* owner);
  void Resume(int id);
  void Resume(const GameObject* owner);
  void PauseAll();
  void ResumeAll();

  size_t activeCount() const { return activeCount_; }
  size_t capacity() const { return slots_.size(); }

 private:
  friend class TweenHandle;

  struct Slot {
    uint16_t serial = 0;
    bool active = false;
    bool paused = false;
    bool started = false;
    bool fromSet = false;
    bool ignoreTimeScale = false;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::Once;
    int legsLeft = 1;  // legs still to play including the current one; -1 without end
    float direction = 1.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    float passed = 0.0f;
    float add = 0.0f;  // RotateAround: degrees added to the start
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    Handle<GameObject> owner;
    Handle<Component> target;
    bool hasOwner = false;
    bool hasTarget = false;
    IAlphaTarget* alpha = nullptr;  // the target's fade interface, valid while the target lives
    std::function<void(float)> onUpdate;
    std::function<void(Vector2)> onUpdate2;
    std::function<void(Color)> onUpdateColor;
    std::function<void()> onComplete;
  };
  struct Entry {
    int slot;
    uint16_t serial;
  };

  Slot* Find(int id);
  const Slot* Find(int id) const;
  static int MakeId(int slot, uint16_t serial) { return (static_cast<int>(serial) << 16) | slot; }
  bool Alive(const Slot& s) const;
  void CaptureFrom(Slot& s);
  // Moves the slot's clock on; true when its last leg has ended.
  static bool Advance(Slot& s, float dt);
  // Writes the value at the slot's current position; false when its object is gone.
  bool Apply(int slotIndex);
  void Finish(int slotIndex, bool callComplete);
  void Release(int slotIndex);
  void Compact();

  std::deque<Slot> slots_;  // stable addresses: callbacks may start tweens while one runs
  std::vector<int> free_;
  std::vector<int> pendingFree_;
  std::vector<Entry> active_;
  size_t activeCount_ = 0;
  size_t deadEntries_ = 0;
  bool updating_ = false;  // frees wait for the pass to end: a callback of the slot may be running
  int walking_ = 0;         // walks over active_ in progress
};

}  // namespace engine
