/*
 * Sorts SDL events two ways: game input is pushed straight into Input through static calls, while
 * requests for the window come back as flags for the caller to act on. The static maps translate
 * SDL's codes and give None for codes without a mapping, which the event switch then drops. The
 * position helpers turn SDL's y-down points into the y-up canvas. Between events only the count of
 * open controllers and the last stick position are kept, so events should be fed in the order SDL
 * delivers them.
 */
#include "engine/render/SdlInput.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/render/RenderTypes.h"

namespace engine::render {

KeyCode SdlInput::MapKey(int k) {
  // The offset within SDL's run is added to the first KeyCode of the run, so SDLK_c, two after
  // SDLK_a, becomes KeyCode::A + 2. This needs KeyCode's letters, digits and function keys to stay
  // consecutive and in the same order.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

KeyCode SdlInput::MapControllerButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GamepadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::GamepadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::GamepadDpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::GamepadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::GamepadDpadDown;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::GamepadRightShoulder;
    // Buttons not listed, such as the guide button and the stick clicks, end here.
    default: return KeyCode::None;
  }
}

// A click at (540, 420) from the top left becomes (540, 1500) from the bottom left.
Vector2 SdlInput::MouseToScreen(int x, int y) const {
  // With a logical size set, SDL already reports mouse events in canvas pixels (y down).
  return {float(x), float(kReferenceHeight) - float(y)};
}

// Takes fractions of the canvas, 0 to 1 with y down: (0.5, 0.25) becomes (540, 1440).
Vector2 SdlInput::FingerToScreen(float nx, float ny) const {
  // SDL renormalises finger positions over the logical canvas once a logical size is set.
  return {nx * float(kReferenceWidth), float(kReferenceHeight) - ny * float(kReferenceHeight)};
}

InputActions SdlInput::Handle(const SDL_Event& e) {
  InputActions a;
  switch (e.type) {
    case SDL_QUIT:
      a.quit = true;
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      // Tested before the mapping, since F11 and Return would otherwise reach the game as keys.
      // Repeats are swallowed too, so holding the combination toggles once.
      if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
        if (!e.key.repeat) a.toggleFullscreen = true;
        break;  // not a game key
      }
      if (k == SDLK_F3) {
        if (!e.key.repeat) a.toggleFrameStats = true;
        break;
      }
      // A held key counts as one press, however long the system repeats it.
      if (e.key.repeat) break;
      KeyCode code = MapKey(k);
      if (code != KeyCode::None) Input::PressKey(code);
      break;
    }
    case SDL_KEYUP: {
      // Releases skip the shortcut tests above, so a Return pressed before Alt went down is still
      // released.
      KeyCode code = MapKey(e.key.keysym.sym);
      if (code != KeyCode::None) Input::ReleaseKey(code);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Input::PointerDown(Input::kMousePointerId, MouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Input::PointerUp(Input::kMousePointerId, MouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::MouseMove(MouseToScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives both
      // settings the same meaning.
      Input::Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y));
      break;
    // The finger fills the low 31 bits and the device starts at bit 32: finger 5 on device 2 gives
    // 8589934597. Motion and release must build the id the same way, or they would not match this
    // pointer.
    case SDL_FINGERDOWN:
      // Finger ids are only unique per touch device; fold the device in. Never -1 (the mouse).
      Input::PointerDown(int64_t(e.tfinger.fingerId & 0x7fffffff) | (int64_t(e.tfinger.touchId & 0xffff) << 32),
                         FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      Input::PointerMove(int64_t(e.tfinger.fingerId & 0x7fffffff) | (int64_t(e.tfinger.touchId & 0xffff) << 32),
                         FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      Input::PointerUp(int64_t(e.tfinger.fingerId & 0x7fffffff) | (int64_t(e.tfinger.touchId & 0xffff) << 32),
                       FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removal event it is an instance id, hence the
      // different lookups. A controller must be open before SDL sends its button and axis events.
      if (SDL_GameControllerOpen(e.cdevice.which)) {
        ++controllers_;
        Input::SetGamepadCount(controllers_);
        Log::Info(std::string("[Input]: gamepad connected: ") + (SDL_GameControllerNameForIndex(e.cdevice.which) ? SDL_GameControllerNameForIndex(e.cdevice.which) : "?"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Null for a controller that was never opened, so the count drops only for those it
      // included.
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
        SDL_GameControllerClose(c);
        --controllers_;
        Input::SetGamepadCount(controllers_);
      }
      Input::ReleaseAll();  // a held d-pad must not stay held
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      KeyCode code = MapControllerButton(e.cbutton.button);
      if (code != KeyCode::None) Input::PressKey(code);
      break;
    }
    case SDL_CONTROLLERBUTTONUP: {
      KeyCode code = MapControllerButton(e.cbutton.button);
      if (code != KeyCode::None) Input::ReleaseKey(code);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      float v = float(e.caxis.value) / 32767.0f;
      // The raw range is -32768 to 32767, so the lowest value would land just below -1.
      if (v < -1.0f) v = -1.0f;
      if (v > -0.2f && v < 0.2f) v = 0.0f;  // dead zone
      // An event carries a single axis, so the other one's last value is kept and both are sent
      // together.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -v;  // SDL's y points down
      else break;
      Input::SetGamepadStick({stickX_, stickY_});
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) a.focusLost = true;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) a.focusGained = true;
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) a.resized = true;
      else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) a.hidden = true;
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) a.shown = true;
      break;
    // Mobile systems report the switch to the background as an app event; it raises the same flags
    // as a desktop window losing focus and being hidden.
    case SDL_APP_WILLENTERBACKGROUND:
      a.focusLost = true;
      a.hidden = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      a.focusGained = true;
      a.shown = true;
      break;
    default:
      break;
  }
  return a;
}

}  // namespace engine::render
