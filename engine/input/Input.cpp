/*
 * Holds the input state that the backend's events change and the game reads during the frame. Held
 * keys, pointer positions and the stick last until another event changes them, while the down and
 * up flags and the scroll amount build up until EndFrame clears them. Events must therefore arrive
 * before the frame's logic and EndFrame must come after it. A finished touch stays listed until
 * then, so the game can see how it ended.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct InputState {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  std::vector<Touch> touches;
  Vector2 mouse;
  float scroll = 0.0f;
  Vector2 stick;
  int gamepads = 0;
  bool anyDown = false;
};

InputState& S() {
  static InputState s;
  return s;
}

// Unchecked: `Count` sizes the tables and is not a valid key to pass in.
size_t Idx(KeyCode k) { return static_cast<size_t>(k); }

// Skips finished touches, so a finger lifted and put down again within one frame gets a second
// entry with the same id. The pointer is valid until the list next changes.
Touch* FindTouch(int64_t id) {
  for (auto& t : S().touches) {
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  }
  return nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return S().held[Idx(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().down[Idx(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[Idx(key)]; }
bool Input::anyKeyDown() { return S().anyDown; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range throws, and so does a negative one, which turns into a huge size_t.
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().scroll; }
Vector2 Input::gamepadStick() { return S().stick; }

// Repeated presses of a held key do not raise "down" again. A key pressed and released within one
// frame reads as down and up but not held.
void Input::PressKey(KeyCode key) {
  auto& s = S();
  if (!s.held[Idx(key)]) {
    s.down[Idx(key)] = true;
    s.anyDown = true;
  }
  s.held[Idx(key)] = true;
}

void Input::ReleaseKey(KeyCode key) {
  auto& s = S();
  if (s.held[Idx(key)]) s.up[Idx(key)] = true;
  s.held[Idx(key)] = false;
}

void Input::PointerDown(int64_t id, Vector2 position) {
  if (Touch* t = FindTouch(id)) {
    t->position = position;
    return;
  }
  S().touches.push_back({id, position, {}, TouchPhase::Began});
  if (id == kMousePointerId) S().mouse = position;
}

void Input::PointerMove(int64_t id, Vector2 position) {
  if (id == kMousePointerId) S().mouse = position;
  if (Touch* t = FindTouch(id)) {
    // Several moves in one frame add up: steps of 3 and 4 pixels give 7.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that starts and moves in the same frame stays Began, so its start is not missed.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

// The entry is marked, not removed; EndFrame drops it.
void Input::PointerUp(int64_t id, Vector2 position) {
  if (id == kMousePointerId) S().mouse = position;
  if (Touch* t = FindTouch(id)) {
    t->position = position;
    t->phase = TouchPhase::Ended;
  }
}

void Input::MouseMove(Vector2 position) { PointerMove(kMousePointerId, position); }
void Input::Scroll(float delta) { S().scroll += delta; }
void Input::SetGamepadStick(Vector2 stick) { S().stick = stick; }
void Input::SetGamepadCount(int count) { S().gamepads = count < 0 ? 0 : count; }
int Input::gamepadCount() { return S().gamepads; }

void Input::ReleaseAll() {
  auto& s = S();
  for (size_t i = 0; i < kKeys; ++i) {
    if (s.held[i]) s.up[i] = true;
    s.held[i] = false;
  }
  for (auto& t : s.touches) {
    // A touch that already ended normally keeps that result.
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
}

void Input::ResetForTests() { S() = InputState{}; }

void Input::EndFrame() {
  auto& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.anyDown = false;
  s.scroll = 0.0f;
  // Finished touches must go before the loop below, which would otherwise turn them into
  // Stationary ones that stay listed.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  s.touches.end());
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

}  // namespace engine
