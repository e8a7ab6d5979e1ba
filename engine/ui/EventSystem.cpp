/*
 * Turns each frame's touches and mouse wheel into handler calls on canvas objects. Process looks
 * up a state per finger id and passes it through Begin, Move and End, which raycast the canvas,
 * refresh the hover set and call the handlers picked at press time. Those targets are chosen once
 * in Begin, held as handles that can go empty, and tested before use because a handler may destroy
 * or hide objects. A Reset asked for from inside a handler is put off until Process has finished
 * with its states.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

// Calls `f` on every enabled component of type T on `o`.
template <class T, class F>
void SendTo(GameObject* o, F f) {
  if (!o || !o->activeInHierarchy()) return;
  // Collected before calling, since a handler that adds or removes components would break a loop
  // over the live list.
  std::vector<T*> handlers;
  for (const auto& c : o->components()) {
    if (auto* b = c->asBehaviour(); b && !b->enabled()) continue;
    if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back(h);
  }
  for (T* h : handlers) f(*h);
}

template <class T>
bool HasHandler(GameObject* o) {
  for (const auto& c : o->components()) {
    if (auto* b = c->asBehaviour(); b && !b->enabled()) continue;
    if (dynamic_cast<T*>(c.get())) return true;
  }
  return false;
}

GameObject* HitObject(Canvas& canvas, Vector2 pos) {
  Graphic* g = canvas.Raycast(pos);
  return g ? g->gameObject() : nullptr;
}

}  // namespace

void EventSystem::Process(Canvas& canvas) {
  processing_ = true;
  for (auto& [id, s] : pointers_) s.seen = false;
  // A copy: handlers may change the input while it is walked.
  touches_ = Input::touches();
  for (const Touch& t : touches_) {
    // A handler asked for a reset, so the remaining touches are skipped and the deferred Reset
    // below ends the tracked pointers.
    if (resetRequested_) break;
    bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto it = pointers_.find(t.fingerId);
    if (it == pointers_.end()) {
      PointerState& s = pointers_[t.fingerId];
      s.data.pointerId = t.fingerId;
      s.seen = true;
      if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
        // Held since before this canvas listened: it hovers (a held steering area engages) but
        // pressed nothing here, so it clicks nothing.
        s.data.position = s.data.pressPosition = t.position;
        GameObject* hit = HitObject(canvas, t.position);
        s.data.pointerCurrentRaycast = hit;
        UpdateHover(s, hit);
        continue;
      }
      Begin(canvas, s, t.position);
      // Down and up within one frame is still a tap.
      if (ending) {
        End(canvas, s, t.position, t.phase == TouchPhase::Canceled);
        pointers_.erase(t.fingerId);
      }
      continue;
    }
    PointerState& s = it->second;
    s.seen = true;
    Move(canvas, s, t.position);
    if (ending) {
      End(canvas, s, t.position, t.phase == TouchPhase::Canceled);
      pointers_.erase(t.fingerId);
    }
  }
  // A pointer that vanished without an end (input released on focus loss) is cancelled.
  if (!resetRequested_) {
    std::vector<int64_t>& gone = gone_;
    gone.clear();
    for (auto& [id, s] : pointers_) {
      if (!s.seen) gone.push_back(id);
    }
    // Ids are gathered first because erasing inside a range loop over the map would invalidate its
    // iterator.
    for (int64_t id : gone) {
      auto it = pointers_.find(id);
      if (it == pointers_.end()) continue;
      End(canvas, it->second, it->second.data.position, true);
      pointers_.erase(id);
    }
  }

  float wheel = Input::mouseScrollDelta();
  if (wheel != 0.0f && !resetRequested_) {
    PointerEventData data;
    data.pointerId = Input::kMousePointerId;
    data.position = Input::mousePosition();
    data.scrollDelta = wheel;
    data.pointerCurrentRaycast = HitObject(canvas, data.position);
    GameObject* owner = nullptr;
    if (FindHandler<IScrollHandler>(data.pointerCurrentRaycast, &owner)) {
      SendTo<IScrollHandler>(owner, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
  }
  processing_ = false;
  // processing_ must already be false here, or Reset would merely queue itself again.
  if (resetRequested_) {
    resetRequested_ = false;
    Reset(canvas);
  }
}

void EventSystem::Reset(Canvas& canvas) {
  if (processing_) {
    resetRequested_ = true;
    return;
  }
  processing_ = true;
  // Moved out first, so handlers called from End already see no tracked pointers and cannot
  // disturb this loop.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, s] : pointers) End(canvas, s, s.data.position, true);
  processing_ = false;
}

void EventSystem::Forget(const GameObject* object) {
  for (auto& [id, s] : pointers_) {
    // No exit is sent. Dead handles go too, so the next UpdateHover sees a changed set and enters
    // the object again if the pointer is still over it.
    std::erase_if(s.hovered, [object](const Handle<GameObject>& h) { return !h || h.Get() == object; });
    if (s.press.Get() == object) s.press.Reset();
    if (s.clickTarget.Get() == object) {
      s.clickTarget.Reset();
      s.eligibleForClick = false;
    }
    if (s.dragTarget.Get() == object) {
      s.dragTarget.Reset();
      s.data.dragging = false;
    }
  }
}

void EventSystem::Begin(Canvas& canvas, PointerState& s, Vector2 pos) {
  s.data.position = pos;
  s.data.pressPosition = pos;
  s.data.delta = {};
  s.data.dragging = false;
  GameObject* hit = HitObject(canvas, pos);
  s.data.pointerCurrentRaycast = hit;
  UpdateHover(s, hit);

  GameObject* owner = nullptr;
  // Down, click and drag each search upward from the hit on their own, so touching a list row may
  // press the row yet drag the list around it.
  s.press = FindHandler<IPointerDownHandler>(hit, &owner) ? owner : nullptr;
  owner = nullptr;
  s.clickTarget = FindHandler<IPointerClickHandler>(hit, &owner) ? owner : nullptr;
  owner = nullptr;
  s.dragTarget = FindHandler<IDragHandler>(hit, &owner) ? owner : nullptr;
  s.eligibleForClick = static_cast<bool>(s.clickTarget);
  if (s.press) SendTo<IPointerDownHandler>(s.press.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void EventSystem::Move(Canvas& canvas, PointerState& s, Vector2 pos) {
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  // Re-test every frame: the widgets may move under a still finger.
  GameObject* hit = HitObject(canvas, pos);
  s.data.pointerCurrentRaycast = hit;
  UpdateHover(s, hit);
  if (!s.dragTarget) return;
  // Distance is measured from the press point, not the last frame, and exactly 10 counts: (100,
  // 100) to (106, 108) starts a drag.
  if (!s.data.dragging && (pos - s.data.pressPosition).Magnitude() >= kDragThreshold) {
    s.data.dragging = true;
    // Stays off for the rest of the press, even if the finger returns to its start.
    s.eligibleForClick = false;
    SendTo<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnBeginDrag(s.data); });
  }
  // dragTarget is tested again because OnBeginDrag may have destroyed or forgotten it; a still
  // finger has zero delta and sends no OnDrag.
  if (s.data.dragging && s.data.delta != Vector2{} && s.dragTarget) {
    SendTo<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(s.data); });
  }
}

void EventSystem::End(Canvas& canvas, PointerState& s, Vector2 pos, bool canceled) {
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  GameObject* hit = canceled ? nullptr : HitObject(canvas, pos);
  s.data.pointerCurrentRaycast = hit;
  // The order is up, click, end of drag, then exits. Up goes to the object that took the down,
  // wherever the finger is now.
  if (s.press) SendTo<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
  if (!canceled && s.eligibleForClick && s.clickTarget) {
    GameObject* owner = nullptr;
    // Compares handler owners, not hit graphics: a press on a button's icon released on its label
    // still clicks, while a release on another button does not.
    if (FindHandler<IPointerClickHandler>(hit, &owner) && owner == s.clickTarget.Get()) {
      SendTo<IPointerClickHandler>(owner, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    }
  }
  if (s.data.dragging && s.dragTarget) {
    SendTo<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnEndDrag(s.data); });
  }
  s.data.dragging = false;
  // A lifted finger is over nothing.
  UpdateHover(s, nullptr);
  s.press.Reset();
  s.clickTarget.Reset();
  s.dragTarget.Reset();
}

void EventSystem::UpdateHover(PointerState& s, GameObject* hit) {
  chain_.clear();
  for (GameObject* o = hit; o;) {
    if (HasHandler<IPointerEnterHandler>(o) || HasHandler<IPointerExitHandler>(o)) chain_.push_back(o);
    Transform* p = o->transform()->parent();
    o = p ? p->gameObject() : nullptr;
  }
  // Still over the same objects (a held finger, frame after frame): nothing to send.
  bool same = s.hovered.size() == chain_.size();
  // Equal sizes plus every hovered object found in the chain mean equal sets, as neither list
  // holds duplicates; a dead handle counts as a change.
  for (size_t i = 0; same && i < s.hovered.size(); ++i) {
    GameObject* o = s.hovered[i].Get();
    same = o && std::find(chain_.begin(), chain_.end(), o) != chain_.end();
  }
  if (same) return;
  // The handlers below may move pointers over other objects: work on copies.
  const std::vector<GameObject*> chain = chain_;
  // Exits first, for objects the pointer left (or that died meanwhile).
  std::vector<Handle<GameObject>> kept;
  auto previous = s.hovered;
  for (auto& h : previous) {
    GameObject* o = h.Get();
    if (!o) continue;
    if (std::find(chain.begin(), chain.end(), o) != chain.end()) {
      kept.push_back(h);
    } else {
      SendTo<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(s.data); });
    }
  }
  // Then enters, outermost first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The chain was built from the hit upward, so walking it backwards reaches parents before
    // children. Objects in kept had their enter earlier and get no second one.
    GameObject* o = *it;
    bool already = std::any_of(kept.begin(), kept.end(), [o](const Handle<GameObject>& h) { return h.Get() == o; });
    if (already) continue;
    kept.emplace_back(o);
    SendTo<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(s.data); });
  }
  s.hovered = std::move(kept);
}

}  // namespace engine::ui
