#pragma once
// A finger for the autopilot: taps a screen's button the way a player would, a press on the
// button's centre in one frame and the release in the next, fed to engine::Input so the UI event
// system delivers the click. It never calls the screens or the managers itself.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
}

namespace tarvik::app {

class UiFinger {
 public:
  static constexpr int64_t POINTER_ID = 4242;

  // The first active, interactable button on the object named `objectName` (or inside it) under the
  // visible screen `screenName`; null when there is none.
  static engine::ui::Button* FindButton(const std::string& screenName, const std::string& objectName);
  // The same on any canvas, for overlays that are not screens (an ad's close button).
  static engine::ui::Button* FindButtonAnywhere(const std::string& objectName);
  // Where a tap on `button` lands, in screen pixels; false when something else is on top there.
  static bool TapPoint(engine::ui::Button* button, engine::Vector2& point);

  // Starts a tap on `button` if the finger is free and nothing covers the button.
  bool Tap(engine::ui::Button* button);
  // Call once before each frame runs: lifts a finger that went down last frame.
  void BeforeFrame();
  bool IsBusy() const { return down || pending; }
  int GetTaps() const { return taps; }

 private:
  bool pending = false;  // press at the next BeforeFrame
  bool down = false;     // release at the next BeforeFrame
  engine::Vector2 point{};
  int taps = 0;
};

}  // namespace tarvik::app
