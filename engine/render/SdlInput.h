#pragma once
// Turns SDL events into engine::Input: keys (arrows, A/D, Escape as the back key), the mouse as
// pointer -1, fingers by their id (the mouse events SDL synthesises from touches are ignored, or a
// finger would count twice), gamepads through SDL's game controller API. Window-level requests
// (quit, fullscreen toggle, the frame statistics overlay, focus, minimised and restored) come back to
// the caller.
#include <cstdint>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine::render {

struct InputActions {
  bool quit = false;
  bool toggleFullscreen = false;
  bool toggleFrameStats = false;  // F3
  bool focusLost = false;
  bool focusGained = false;
  // The window was minimised or hidden (the app went to the background), or came back.
  bool hidden = false;
  bool shown = false;
  bool resized = false;
};

class SdlInput {
 public:
  // Positions arrive in the logical canvas: SDL converts mouse and finger events once the
  // renderer has a logical size.
  // Feeds one event; returns what the window should do about it.
  InputActions Handle(const SDL_Event& event);

  static KeyCode MapKey(int sdlKeycode);
  static KeyCode MapControllerButton(int sdlButton);
  int controllersOpen() const { return controllers_; }

 private:
  Vector2 MouseToScreen(int x, int y) const;
  Vector2 FingerToScreen(float nx, float ny) const;

  int controllers_ = 0;
  float stickX_ = 0.0f, stickY_ = 0.0f;
};

}  // namespace engine::render
