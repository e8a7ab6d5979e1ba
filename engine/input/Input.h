#pragma once
// Keyboard, pointer (mouse and fingers) and gamepad state for the current frame. The backend feeds
// events before the frame; "down" and "up" flags last for the frame in which they happened.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  Return, Space, Escape, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  // Gamepad buttons are keys too, so screens can treat them alike.
  GamepadA, GamepadB, GamepadX, GamepadY, GamepadStart, GamepadBack,
  GamepadDpadLeft, GamepadDpadRight, GamepadDpadUp, GamepadDpadDown,
  GamepadLeftShoulder, GamepadRightShoulder,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int64_t fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom left
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // Every pointer this frame: fingers, and the mouse's left button as finger -1 while held.
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static Vector2 mousePosition();
  // Wheel movement this frame (positive is away from the player).
  static float mouseScrollDelta();
  // Left stick, -1..1 per axis.
  static Vector2 gamepadStick();
  // Gamepads connected now (screens show their buttons only when one is).
  static int gamepadCount();

  // Fed by the backend (and by tests).
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void PointerDown(int64_t id, Vector2 position);
  static void PointerMove(int64_t id, Vector2 position);
  static void PointerUp(int64_t id, Vector2 position);
  static void MouseMove(Vector2 position);
  static void Scroll(float delta);
  static void SetGamepadStick(Vector2 stick);
  static void SetGamepadCount(int count);
  // Releases everything held (focus lost).
  static void ReleaseAll();

  // Called by the scene at the end of every frame.
  static void EndFrame();
  // Nothing held, no pointer, the stick centred: as a fresh process starts.
  static void ResetForTests();

  static constexpr int64_t kMousePointerId = -1;
};

}  // namespace engine
