/*
 * Runs tweens from a pool of reusable slots. Start fills a slot and appends an entry to active_;
 * Update walks the entries and takes each through its delay, start capture, Advance, Apply and
 * Finish. Slots and entries carry a serial that changes on release, so old ids and entries stop
 * matching. Callbacks may start or cancel tweens during a walk: dead entries therefore stay listed
 * until Compact can run, and slots released during Update become reusable only after it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {
namespace {

// Cycles through 1 to 32767 and never yields 0: 32766 gives 32767, which gives 1. Keeping below
// 32768 leaves the sign bit clear when the serial sits in an id's upper 16 bits, as Find rejects
// negative ids.
uint16_t NextSerial(uint16_t serial) { return static_cast<uint16_t>(serial % 32767u + 1u); }

// Frame times summed in floats fall a hair short of round durations (17 x 0.02 + 0.01 < 0.35):
// a leg or delay this close to its end counts as ended.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

// ---- TweenHandle

bool TweenHandle::valid() const { return manager_ && manager_->Find(id_); }

// Each setter looks its slot up again, so a handle whose tween has ended changes nothing, even
// when the slot now serves another tween.
#define TWEEN_SLOT_OR_RETURN                              \
  TweenManager::Slot* s = manager_ ? manager_->Find(id_) : nullptr; \
  if (!s) return *this

TweenHandle& TweenHandle::SetEase(Ease ease) {
  TWEEN_SLOT_OR_RETURN;
  s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  TWEEN_SLOT_OR_RETURN;
  s->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

// legsLeft counts passes still to run, with -1 for endless. Here 3 gives 3, 0 gives a single pass
// and a negative count loops forever.
TweenHandle& TweenHandle::SetLoopClamp(int count) {
  TWEEN_SLOT_OR_RETURN;
  s->loop = TweenLoop::Clamp;
  s->legsLeft = count > 0 ? count : (count == 0 ? 1 : -1);
  return *this;
}

// One ping-pong is two legs, out and back, so a count of 1 ends at the start value. Unlike
// SetLoopClamp, 0 means endless.
TweenHandle& TweenHandle::SetLoopPingPong(int count) {
  TWEEN_SLOT_OR_RETURN;
  s->loop = TweenLoop::PingPong;
  s->legsLeft = count > 0 ? 2 * count : -1;
  return *this;
}

TweenHandle& TweenHandle::SetLoopOnce() {
  TWEEN_SLOT_OR_RETURN;
  s->loop = TweenLoop::Once;
  s->legsLeft = 1;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  TWEEN_SLOT_OR_RETURN;
  s->ignoreTimeScale = ignore;
  return *this;
}

TweenHandle& TweenHandle::SetFrom(float from) {
  TWEEN_SLOT_OR_RETURN;
  s->from[0] = from;
  // Keeps CaptureFrom from overwriting the given value when the tween starts.
  s->fromSet = true;
  return *this;
}

TweenHandle& TweenHandle::SetFrom(Vector2 from) {
  TWEEN_SLOT_OR_RETURN;
  s->from[0] = from.x;
  s->from[1] = from.y;
  s->fromSet = true;
  return *this;
}

TweenHandle& TweenHandle::SetFrom(Color from) {
  TWEEN_SLOT_OR_RETURN;
  s->from[0] = from.r;
  s->from[1] = from.g;
  s->from[2] = from.b;
  s->from[3] = from.a;
  s->fromSet = true;
  return *this;
}

// For a Value tween the callback gets the value itself; for tweens on an object it gets the eased
// fraction.
TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> onUpdate) {
  TWEEN_SLOT_OR_RETURN;
  s->onUpdate = std::move(onUpdate);
  return *this;
}

TweenHandle& TweenHandle::SetOnUpdate(std::function<void(Vector2)> onUpdate) {
  TWEEN_SLOT_OR_RETURN;
  s->onUpdate2 = std::move(onUpdate);
  return *this;
}

TweenHandle& TweenHandle::SetOnUpdate(std::function<void(Color)> onUpdate) {
  TWEEN_SLOT_OR_RETURN;
  s->onUpdateColor = std::move(onUpdate);
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  TWEEN_SLOT_OR_RETURN;
  s->onComplete = std::move(onComplete);
  return *this;
}

#undef TWEEN_SLOT_OR_RETURN

// ---- TweenManager

TweenManager::TweenManager() {
  slots_.resize(kPreallocated);
  free_.reserve(kPreallocated);
  // Filled in descending order because free_ is used as a stack: slot 0 is handed out first.
  for (int i = kPreallocated - 1; i >= 0; --i) free_.push_back(i);
  pendingFree_.reserve(kPreallocated);
  active_.reserve(kPreallocated);
}

TweenManager::~TweenManager() = default;

// The low 16 bits are the slot index and the high 16 the serial: id 196613 is slot 5, serial 3.
// The pointer is null once the tween has ended.
TweenManager::Slot* TweenManager::Find(int id) {
  if (id < 0) return nullptr;
  size_t slot = static_cast<size_t>(id & 0xFFFF);
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return (s.active && s.serial == static_cast<uint16_t>(id >> 16)) ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Find(int id) const { return const_cast<TweenManager*>(this)->Find(id); }

// Only registers the tween: nothing is read from or written to the object until Update reaches it.
// Refusals return an empty handle.
TweenHandle TweenManager::Start(TweenKind kind, GameObject* owner, Component* target, const float to[4], float duration) {
  bool valueKind = kind == TweenKind::Value || kind == TweenKind::Value2 || kind == TweenKind::ValueColor;
  if (!valueKind && !owner) return {};
  if (kind == TweenKind::Alpha && !dynamic_cast<IAlphaTarget*>(target)) return {};
  if (free_.empty()) {
    // The cap keeps every index within the 16 bits an id has for it.
    if (slots_.size() >= 0xFFFF) return {};
    slots_.emplace_back();
    free_.push_back(static_cast<int>(slots_.size() - 1));
  }
  int index = free_.back();
  free_.pop_back();
  Slot& s = slots_[static_cast<size_t>(index)];
  // Taken before the slot is wiped, since the wipe would lose the count and let old ids match
  // again.
  uint16_t serial = NextSerial(s.serial);
  // Reused slots drop the previous tween's callbacks here, never while one of them runs.
  s = Slot{};
  s.serial = serial;
  s.active = true;
  s.kind = kind;
  // Zero, negative and NaN durations all become 0, which finishes on the first advance.
  s.duration = duration > 0.0f ? duration : 0.0f;
  std::copy(to, to + 4, s.to);
  // Tells a tween that never had an owner from one whose owner was destroyed; the handle alone is
  // empty in both cases.
  s.hasOwner = owner != nullptr;
  s.owner = Handle<GameObject>(owner);
  s.hasTarget = target != nullptr;
  s.target = Handle<Component>(target);
  // A raw pointer into the target, so it may be used only after Alive has confirmed the target
  // still exists.
  s.alpha = dynamic_cast<IAlphaTarget*>(target);
  if (kind == TweenKind::RotateAround) s.add = to[0];
  if (valueKind) s.fromSet = true;
  active_.push_back({index, serial});
  ++activeCount_;
  return TweenHandle(this, MakeId(index, serial));
}

bool TweenManager::Alive(const Slot& s) const {
  if (s.hasOwner && !s.owner) return false;
  if (s.hasTarget && !s.target) return false;
  return true;
}

// Runs once, after the delay, so it sees where the object is then rather than at Start. Update has
// already checked Alive, so the transform is there for every kind that reads it.
void TweenManager::CaptureFrom(Slot& s) {
  GameObject* go = s.owner.Get();
  Transform* t = go ? go->transform() : nullptr;
  switch (s.kind) {
    case TweenKind::Move: {
      Vector2 p = t->position();
      s.from[0] = p.x;
      s.from[1] = p.y;
      break;
    }
    case TweenKind::MoveLocal: {
      Vector2 p = t->localPosition();
      s.from[0] = p.x;
      s.from[1] = p.y;
      break;
    }
    case TweenKind::MoveX: s.from[0] = t->position().x; break;
    case TweenKind::MoveY: s.from[0] = t->position().y; break;
    case TweenKind::MoveLocalX: s.from[0] = t->localPosition().x; break;
    case TweenKind::MoveLocalY: s.from[0] = t->localPosition().y; break;
    case TweenKind::Scale: {
      Vector2 sc = t->localScale();
      s.from[0] = sc.x;
      s.from[1] = sc.y;
      break;
    }
    case TweenKind::Alpha: s.from[0] = s.alpha ? s.alpha->GetAlpha() : 1.0f; break;
    case TweenKind::Rotate:
    case TweenKind::RotateAround: s.from[0] = t->localRotation(); break;
    case TweenKind::Value:
    case TweenKind::Value2:
    case TweenKind::ValueColor: break;
  }
}

// Moves the clock by dt and returns true when the last leg has ended. Time left over carries into
// the next leg: with duration 0.2, three Clamp legs and dt 0.5, two legs are used up and the third
// stands at 0.1.
bool TweenManager::Advance(Slot& s, float dt) {
  // Ends at once whatever the loop setting, since legs without length would never use up the time.
  if (s.duration <= 0.0f) return true;
  float remaining = dt;
  // A long frame may span several legs of a short loop; the guard stops a runaway.
  for (int guard = 0; guard < 10000; ++guard) {
    if (s.direction > 0.0f) {
      s.passed += remaining;
      if (s.passed + kTimeEpsilon < s.duration) return false;
      remaining = std::max(0.0f, s.passed - s.duration);
      // Placed exactly on the end so that Apply sees a ratio of exactly 1, even when the epsilon
      // ended the leg early.
      s.passed = s.duration;
    } else {
      s.passed -= remaining;
      if (s.passed > kTimeEpsilon) return false;
      remaining = std::max(0.0f, -s.passed);
      s.passed = 0.0f;
    }
    // Returns before any rewind or turn, so the last leg's end value is what gets applied.
    if (s.legsLeft == 1) return true;
    // An endless loop stays at -1.
    if (s.legsLeft > 1) --s.legsLeft;
    if (s.loop == TweenLoop::PingPong) {
      s.direction = -s.direction;
    } else {
      s.passed = 0.0f;
    }
    if (remaining <= 0.0f) return false;
  }
  return false;
}

// Writes the current value to the object or callback. Returns false when a callback ended this
// tween, in which case the caller must not finish it again.
bool TweenManager::Apply(int slotIndex) {
  Slot& s = slots_[static_cast<size_t>(slotIndex)];
  // Remembered because a callback could release the slot; comparing it afterwards shows whether
  // this is still the same tween.
  uint16_t serial = s.serial;
  float ratio = s.duration > 0.0f ? s.passed / s.duration : 1.0f;
  float e = Evaluate(s.ease, ratio);
  // The end values are returned as given, free of rounding from the interpolation. Other fractions
  // may lie outside 0..1, which is how back and elastic curves overshoot.
  auto at = [&](int k) {
    if (e == 1.0f) return s.to[k];
    if (e == 0.0f) return s.from[k];
    return s.from[k] + (s.to[k] - s.from[k]) * e;
  };
  // Null only for value tweens without an owner, and those never touch the transform.
  GameObject* go = s.owner.Get();
  Transform* t = go ? go->transform() : nullptr;
  switch (s.kind) {
    case TweenKind::Value:
      if (s.onUpdate) s.onUpdate(at(0));
      break;
    case TweenKind::Value2:
      if (s.onUpdate2) s.onUpdate2({at(0), at(1)});
      break;
    case TweenKind::ValueColor:
      if (s.onUpdateColor) s.onUpdateColor({at(0), at(1), at(2), at(3)});
      break;
    case TweenKind::Move: t->SetPosition({at(0), at(1)}); break;
    case TweenKind::MoveLocal: t->SetLocalPosition({at(0), at(1)}); break;
    case TweenKind::MoveX: {
      // The other axis is read fresh each time, so movement from elsewhere on that axis is kept.
      Vector2 p = t->position();
      t->SetPosition({at(0), p.y});
      break;
    }
    case TweenKind::MoveY: {
      Vector2 p = t->position();
      t->SetPosition({p.x, at(0)});
      break;
    }
    case TweenKind::MoveLocalX: {
      Vector2 p = t->localPosition();
      t->SetLocalPosition({at(0), p.y});
      break;
    }
    case TweenKind::MoveLocalY: {
      Vector2 p = t->localPosition();
      t->SetLocalPosition({p.x, at(0)});
      break;
    }
    case TweenKind::Scale: t->SetLocalScale({at(0), at(1)}); break;
    case TweenKind::Alpha:
      if (s.alpha) s.alpha->SetAlpha(at(0));
      break;
    case TweenKind::Rotate:
    case TweenKind::RotateAround: t->SetLocalRotation(at(0)); break;
  }
  bool valueKind = s.kind == TweenKind::Value || s.kind == TweenKind::Value2 || s.kind == TweenKind::ValueColor;
  if (!valueKind && s.onUpdate) s.onUpdate(e);
  // The callback may have cancelled this tween.
  return s.active && s.serial == serial;
}

// Makes the slot's ids invalid immediately but leaves its callbacks in place, since one of them
// may be running. During Update the slot goes to pendingFree_, so a Start inside a callback cannot
// overwrite it.
void TweenManager::Release(int slotIndex) {
  Slot& s = slots_[static_cast<size_t>(slotIndex)];
  // A second release would put the slot on the free list twice and hand it to two tweens.
  if (!s.active) return;
  s.active = false;
  s.serial = NextSerial(s.serial);
  s.owner.Reset();
  s.target.Reset();
  s.alpha = nullptr;
  --activeCount_;
  ++deadEntries_;
  (updating_ ? pendingFree_ : free_).push_back(slotIndex);
}

void TweenManager::Finish(int slotIndex, bool callComplete) {
  Slot& s = slots_[static_cast<size_t>(slotIndex)];
  std::function<void()> done;
  // Moved out and called only after the release, so the callback sees the tween as ended and may
  // start a new one, even in the same slot.
  if (callComplete) done = std::move(s.onComplete);
  Release(slotIndex);
  if (done) done();
}

void TweenManager::Compact() {
  // Never under a walk: the walk's indices would shift.
  if (deadEntries_ == 0 || walking_ > 0) return;
  // Drops entries whose slot is idle or has since been given to another tween, keeping the rest in
  // order.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](const Entry& e) {
                                 const Slot& s = slots_[static_cast<size_t>(e.slot)];
                                 return !s.active || s.serial != e.serial;
                               }),
                active_.end());
  deadEntries_ = 0;
}

// Call once per frame with both deltas; each tween picks its own by ignoreTimeScale.
void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  updating_ = true;
  // A counter rather than a flag, because a callback may call Cancel on an object and so nest a
  // second walk inside this one.
  ++walking_;
  // Tweens started by callbacks during this pass are appended and first advanced next frame.
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied, since a callback that starts a tween can make active_ reallocate.
    Entry e = active_[i];
    Slot& s = slots_[static_cast<size_t>(e.slot)];
    // Being paused also holds the delay.
    if (!s.active || s.serial != e.serial || s.paused) continue;
    if (!Alive(s)) {
      Release(e.slot);  // its object is gone: stop without a word
      continue;
    }
    float dt = s.ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (s.delay > 0.0f) {
      s.delay -= dt;
      if (s.delay > kTimeEpsilon) continue;
      // Time beyond the delay goes to the movement: a delay of 0.1 with a frame of 0.25 leaves
      // 0.15.
      dt = std::max(0.0f, -s.delay);
      s.delay = 0.0f;
    }
    // Done once per tween, so every loop repeats from the same start value.
    if (!s.started) {
      s.started = true;
      if (!s.fromSet) CaptureFrom(s);
      // The end angle depends on the start angle, so it can be set only now.
      if (s.kind == TweenKind::RotateAround) s.to[0] = s.from[0] + s.add;
    }
    bool done = Advance(s, dt);
    // The final value is applied before Finish, so the completion callback finds the object
    // already at its end.
    if (!Apply(e.slot)) continue;
    if (done) Finish(e.slot, true);
  }
  updating_ = false;
  --walking_;
  // Only now can released slots be reused, as no callback from this pass is still running.
  for (int f : pendingFree_) free_.push_back(f);
  pendingFree_.clear();
  Compact();
}

void TweenManager::Cancel(int id, bool callComplete) {
  if (!Find(id)) return;
  Finish(id & 0xFFFF, callComplete);
  // Compacts only when over half the entries are dead, which spares a full sweep on every single
  // cancel.
  if (deadEntries_ > active_.size() / 2) Compact();
}

void TweenManager::Cancel(const GameObject* owner, bool callComplete) {
  // A null owner would otherwise match every value tween started without one.
  if (!owner) return;
  ++walking_;
  // The count is fixed up front, so tweens started by completion callbacks on the same owner are
  // not cancelled.
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    const Slot& s = slots_[static_cast<size_t>(e.slot)];
    if (s.active && s.serial == e.serial && s.owner.Get() == owner) Finish(e.slot, callComplete);
  }
  --walking_;
  if (deadEntries_ > active_.size() / 2) Compact();
}

// Like the owner walk, it spares tweens started by the completion callbacks it runs.
void TweenManager::CancelAll(bool callComplete) {
  ++walking_;
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    const Slot& s = slots_[static_cast<size_t>(e.slot)];
    if (s.active && s.serial == e.serial) Finish(e.slot, callComplete);
  }
  --walking_;
  Compact();
}

bool TweenManager::IsTweening(int id) const { return Find(id) != nullptr; }

// Paused and still delayed tweens count too, as they keep their slot.
bool TweenManager::IsTweening(const GameObject* owner) const {
  if (!owner) return false;
  for (const Entry& e : active_) {
    const Slot& s = slots_[static_cast<size_t>(e.slot)];
    if (s.active && s.serial == e.serial && s.owner.Get() == owner) return true;
  }
  return false;
}

void TweenManager::Pause(int id) {
  if (Slot* s = Find(id)) s->paused = true;
}

void TweenManager::Resume(int id) {
  if (Slot* s = Find(id)) s->paused = false;
}

void TweenManager::Pause(const GameObject* owner) {
  for (const Entry& e : active_) {
    Slot& s = slots_[static_cast<size_t>(e.slot)];
    // The null check on owner keeps tweens without an owner from matching.
    if (owner && s.active && s.serial == e.serial && s.owner.Get() == owner) s.paused = true;
  }
}

void TweenManager::Resume(const GameObject* owner) {
  for (const Entry& e : active_) {
    Slot& s = slots_[static_cast<size_t>(e.slot)];
    if (owner && s.active && s.serial == e.serial && s.owner.Get() == owner) s.paused = false;
  }
}

// Marks only the tweens present now; one started afterwards runs normally.
void TweenManager::PauseAll() {
  for (const Entry& e : active_) {
    Slot& s = slots_[static_cast<size_t>(e.slot)];
    if (s.active && s.serial == e.serial) s.paused = true;
  }
}

// Also wakes tweens that were paused one by one, as the slot does not record who paused it.
void TweenManager::ResumeAll() {
  for (const Entry& e : active_) {
    Slot& s = slots_[static_cast<size_t>(e.slot)];
    if (s.active && s.serial == e.serial) s.paused = false;
  }
}

}  // namespace engine
