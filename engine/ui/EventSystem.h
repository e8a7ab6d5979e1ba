#pragma once
// Pointer events for the UI: which graphic is under each pointer, and the enter, exit, down, up,
// click, drag and scroll calls to the components that handle them. Every finger (and the mouse's
// left button, pointer -1) is tracked on its own, so several can press at once.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/Input.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct PointerEventData {
  int64_t pointerId = 0;
  Vector2 position;       // screen pixels
  Vector2 delta;          // screen pixels since the last event of this pointer
  Vector2 pressPosition;  // where the pointer went down
  float scrollDelta = 0.0f;
  GameObject* pointerCurrentRaycast = nullptr;
  bool dragging = false;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

class EventSystem {
 public:
  // A press that moves further than this (screen pixels) becomes a drag and no longer clicks.
  static constexpr float kDragThreshold = 10.0f;

  // Reads engine::Input for this frame and sends the events to the canvas's widgets.
  void Process(Canvas& canvas);
  // Ends every pointer as if lifted (the canvas was disabled).
  void Reset(Canvas& canvas);
  size_t trackedPointers() const { return pointers_.size(); }
  // Drops every hover, press and drag that involves `object` (it was hidden mid-press): when it
  // shows again, a still finger enters it anew and its release does not click.
  void Forget(const GameObject* object);

 private:
  struct PointerState {
    PointerEventData data;
    std::vector<Handle<GameObject>> hovered;  // objects that received an enter and no exit yet
    Handle<GameObject> press;                 // the handler that got the down
    Handle<GameObject> clickTarget;
    Handle<GameObject> dragTarget;
    bool eligibleForClick = false;
    bool seen = false;
  };

  void Begin(Canvas& canvas, PointerState& s, Vector2 pos);
  void Move(Canvas& canvas, PointerState& s, Vector2 pos);
  void End(Canvas& canvas, PointerState& s, Vector2 pos, bool canceled);
  void UpdateHover(PointerState& s, GameObject* hit);

  std::map<int64_t, PointerState> pointers_;
  // Reused every frame: a finger held still on a widget costs no allocation.
  std::vector<Touch> touches_;
  std::vector<int64_t> gone_;
  std::vector<GameObject*> chain_;
  bool processing_ = false;
  bool resetRequested_ = false;
};

// The nearest object from `start` up the hierarchy with a component of type T (or null).
template <class T>
T* FindHandler(GameObject* start, GameObject** owner = nullptr) {
  for (GameObject* o = start; o;) {
    if (o->activeInHierarchy()) {
      for (const auto& c : o->components()) {
        if (auto* h = dynamic_cast<T*>(c.get())) {
          if (auto* b = c->asBehaviour(); b && !b->enabled()) continue;
          if (owner) *owner = o;
          return h;
        }
      }
    }
    Transform* p = o->transform()->parent();
    o = p ? p->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace engine::ui
