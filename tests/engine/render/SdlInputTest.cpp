/*
 * Feeds hand-built SDL events to SdlInput and checks what the engine's Input then reports as keys,
 * touches and stick. Most tests call Handle directly, so pointer positions are already in canvas
 * units; the last one pushes events through SDL's queue and a window, which adds the letterbox
 * conversion, focus and pause callbacks and audio pausing. Input is static state shared by all the
 * tests, so the fixture clears it before each one. Frame() separates steps whose press, move or
 * release must fall in different frames.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/Behaviour.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Window.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::render::SdlInput;

// The zeroed rest of the event leaves repeat at 0, so it counts as a fresh press rather than a
// held key's auto-repeat.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// x and y are fractions from 0 to 1 with y running down. The touch device is the same for every
// event, so fingers are told apart by id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// y runs down from the top. SDL sets `which` to SDL_TOUCH_MOUSEID on mouse events it makes up from
// touches; 0 stands for an ordinary mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class SdlInputTest : public tarvik::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Input outlives a test, so a key left held by an earlier one would show up here. The release
    // comes before the end of the frame so that its own traces do not reach the test.
    Input::ReleaseAll();
    Input::EndFrame();
  }
  SdlInput input;
};

TEST_F(SdlInputTest, KeysMapToTheEngineKeys) {
  const std::pair<SDL_Keycode, KeyCode> keys[] = {
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_a, KeyCode::A},
      {SDLK_d, KeyCode::D},           {SDLK_ESCAPE, KeyCode::Escape},    {SDLK_RETURN, KeyCode::Return},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_1, KeyCode::Alpha1},         {SDLK_F5, KeyCode::F5},
  };
  for (auto [sdl, code] : keys) {
    input.Handle(Key(SDL_KEYDOWN, sdl));
    EXPECT_TRUE(Input::GetKeyDown(code)) << SDL_GetKeyName(sdl);
    EXPECT_TRUE(Input::GetKey(code)) << SDL_GetKeyName(sdl);
    // Without this frame the press and the release would share one, and GetKeyUp would not be
    // checked apart from GetKeyDown.
    Frame();
    input.Handle(Key(SDL_KEYUP, sdl));
    EXPECT_TRUE(Input::GetKeyUp(code)) << SDL_GetKeyName(sdl);
    EXPECT_FALSE(Input::GetKey(code)) << SDL_GetKeyName(sdl);
    Frame();
  }
}

TEST_F(SdlInputTest, FullscreenTogglesAreNotGameKeys) {
  auto a = input.Handle(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(a.toggleFullscreen);
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));  // Return belongs to the time manager in a run
  EXPECT_TRUE(input.Handle(Key(SDL_KEYDOWN, SDLK_F11)).toggleFullscreen);
  EXPECT_FALSE(Input::GetKey(KeyCode::F11));
  // A held F11 keeps sending key-down events; reacting to the repeats would flip the window back
  // and forth.
  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_F11);
  repeat.key.repeat = 1;
  EXPECT_FALSE(input.Handle(repeat).toggleFullscreen);
}

TEST_F(SdlInputTest, MouseIsPointerMinusOneAndTouchMouseEventsAreIgnored) {
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 1820));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMousePointerId);
  // The canvas is 1920 high, so y = 1820 from the top becomes 1920 - 1820 = 100 from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));  // origin bottom left
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 1820));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // SDL can report one touch both as a finger and as a mouse press; counting both would turn one
  // finger into two pointers.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, TwoFingersHoldBothHalvesAtOnce) {
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f));
  input.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
  // 0.1 * 1080 = 108 across; 0.9 down leaves 0.1 * 1920 = 192 from the bottom.
  EXPECT_NEAR(Input::GetTouch(0).position.x, 108.0f, 0.01f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 192.0f, 0.01f);
  EXPECT_NEAR(Input::GetTouch(1).position.x, 972.0f, 0.01f);
  Frame();
  input.Handle(Finger(SDL_FINGERMOTION, 9, 0.8f, 0.9f));
  input.Handle(Finger(SDL_FINGERUP, 7, 0.1f, 0.9f));
  // A lifted finger still counts during the frame it ends in, so game code can see the Ended
  // phase; it is gone after the next Frame().
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Moved);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(SdlInputTest, GamepadButtonsAndStick) {
  const std::pair<int, KeyCode> buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::GamepadDpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::GamepadDpadRight},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::GamepadLeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::GamepadRightShoulder},
      {SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadA},
      {SDL_CONTROLLER_BUTTON_B, KeyCode::GamepadB},
  };
  for (auto [button, code] : buttons) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(button);
    input.Handle(e);
    EXPECT_TRUE(Input::GetKey(code)) << button;
    e.type = SDL_CONTROLLERBUTTONUP;
    input.Handle(e);
    EXPECT_FALSE(Input::GetKey(code)) << button;
  }
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest 16-bit value must give exactly -1, although its magnitude is one more than the
  // highest value, 32767. The later event for the other axis must leave this one as it is.
  axis.caxis.value = -32768;
  input.Handle(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = 1000;  // inside the dead zone
  input.Handle(axis);
  EXPECT_EQ(Input::gamepadStick(), Vector2(-1.0f, 0.0f));
}

// Keeps the two callbacks in separate lists, in call order, so the test can tell a focus change
// from a real pause.
class PauseProbe : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  void OnApplicationFocus(bool focused) override { focusCalls.push_back(focused); }
  std::vector<bool> calls;
  std::vector<bool> focusCalls;
};

// A real window on SDL's dummy video driver: events go through SDL's queue and its logical-size
// conversion, focus changes reach the scene, a minimised window sends it to the background.
TEST_F(SdlInputTest, WindowLetterboxesPointersAndPausesOnFocusLoss) {
  engine::render::Window window;
  ASSERT_TRUE(window.Open({"Tarvik test", 1000, 1000, false, false, true}));
  auto* probe = Create()->AddComponent<PauseProbe>();

  // A square window: the 9:16 canvas sits in the middle, 562.5 pixels wide.
  SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
  // SDL converts pointer coordinates to the logical canvas only for events that name the
  // renderer's window.
  e.button.windowID = SDL_GetWindowID(window.sdlWindow());
  SDL_PushEvent(&e);
  SDL_Event held = Key(SDL_KEYDOWN, SDLK_LEFT);
  SDL_PushEvent(&held);
  EXPECT_TRUE(window.PumpEvents(scene()));
  ASSERT_EQ(Input::touchCount(), 1);
  // The window's centre is the canvas's centre. One window pixel is 1080 / 562.5 = 1.92 canvas
  // units, so the tolerance allows for about a pixel and a half.
  EXPECT_NEAR(Input::GetTouch(0).position.x, 540.0f, 3.0f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 960.0f, 3.0f);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  // A finger a tenth of the canvas in from its left edge, in window-normalised coordinates.
  SDL_Event finger = Finger(SDL_FINGERDOWN, 3, (218.75f + 56.25f) / 1000.0f, 0.5f);
  finger.tfinger.windowID = SDL_GetWindowID(window.sdlWindow());
  SDL_PushEvent(&finger);
  window.PumpEvents(scene());
  ASSERT_EQ(Input::touchCount(), 2);
  // The side bar is (1000 - 562.5) / 2 = 218.75 pixels wide, so the finger is 56.25 pixels into
  // the canvas: 56.25 * 1.92 = 108.
  EXPECT_NEAR(Input::GetTouch(1).position.x, 108.0f, 3.0f);
  EXPECT_NEAR(Input::GetTouch(1).position.y, 960.0f, 3.0f);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  focus.window.windowID = SDL_GetWindowID(window.sdlWindow());
  SDL_PushEvent(&focus);
  SDL_PushEvent(&focus);  // twice: one pause
  window.PumpEvents(scene());
  // The key-up of a held key goes to whichever window has the focus by then, so the key must be
  // let go here or it would stay down.
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(engine::audio::AudioDevice::paused());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  window.PumpEvents(scene());
  // Losing the focus silences the audio but is not a pause: OnApplicationPause is called only once
  // the window is minimised, below.
  EXPECT_EQ(probe->focusCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_FALSE(engine::audio::AudioDevice::paused());

  focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&focus);
  window.PumpEvents(scene());
  EXPECT_TRUE(engine::audio::AudioDevice::paused());
  focus.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&focus);
  window.PumpEvents(scene());
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine::audio::AudioDevice::paused());

  SDL_Event f11 = Key(SDL_KEYDOWN, SDLK_F11);
  SDL_PushEvent(&f11);
  window.PumpEvents(scene());
  EXPECT_TRUE(window.fullscreen());
  // The right Alt key this time, where the earlier test used the left one; the second toggle
  // undoes the first.
  SDL_Event altEnter = Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT);
  SDL_PushEvent(&altEnter);
  window.PumpEvents(scene());
  EXPECT_FALSE(window.fullscreen());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A false result is how the caller learns that it should stop its loop.
  EXPECT_FALSE(window.PumpEvents(scene()));
}

}  // namespace
