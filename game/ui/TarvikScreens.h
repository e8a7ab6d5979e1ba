#pragma once
// Builds the game's canvas with every screen registered under its name, the screen manager and
// the keyboard and gamepad focus. Screens of later steps (store, leaderboard, campaign, goals) are
// not built: showing them logs the screen manager's warning and changes nothing.
namespace engine {
class Scene;
}

namespace tarvik {

class TarvikScreens {
 public:
  // The names built, in drawing order (full screens first, popups above them, loading on top).
  static const char* const* Names(int* count);
  // Creates the localisation manager first when the scene has none. Shows nothing.
  static void Build(engine::Scene& scene);
};

}  // namespace tarvik
