#pragma once
// Whether this process draws nothing at all: a headless run (the autopilot, a replay being
// verified, a soak) with no window and no screenshot to come. Pieces that only ever show
// something (trail puffs, the fading of a tapped button, the layout of screens nobody sees) may
// then be left out. Nothing the simulation reads may depend on this: a record made in a window
// replays the same under it. Off unless the program turns it on.
namespace engine {

class Headless {
 public:
  static bool IsOn() { return on_; }
  static void Set(bool on) { on_ = on; }

 private:
  static inline bool on_ = false;
};

}  // namespace engine
