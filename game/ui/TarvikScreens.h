#pragma once
// Builds the game's canvas with every screen registered under its name, the screen manager and
// the keyboard and gamepad focus. Screens of later steps (store, leaderboard, campaign, goals) are
// not built: showing them logs the screen manager's warning and changes nothing.
namespace engine {
class Scene;
}
namespace engine::ui {
class Canvas;
}

namespace tarvik {

class TarvikScreens {
 public:
  // The names built, in drawing order (full screens first, popups above them, loading on top).
  static const char* const* Names(int* count);
  // Every screen panel and the focus under an existing canvas; the screen manager that registers
  // them is the caller's to add afterwards. Shows nothing.
  static void BuildOn(engine::ui::Canvas& canvas);
  // A canvas with the screens and their manager (creates the localisation manager first when the
  // scene has none). Shows nothing.
  static void Build(engine::Scene& scene);
};

}  // namespace tarvik
