#pragma once
// The instruction of a turning step ("press and hold", "release"). Under it, on the desktop, the
// keys that do the same (and a connected gamepad's buttons), so a player at a keyboard is not
// told only to touch the screen.
#include <string>

#include "tutorial/TutorialWidget.h"

namespace engine::ui {
class Text;
}

namespace tarvik {

class TurnASideTextWidget : public TutorialWidget {
 public:
  TurnASideTextWidget() : TutorialWidget(engine::kEngineUpdate) {}

  // Set in the scene.
  engine::ui::Text* tutorialText = nullptr;
  std::string localizationKey;
  // The key hint: its text, and the keys of the keyboard's and of the gamepad's line (empty:
  // no line).
  engine::ui::Text* keysText = nullptr;
  std::string keysLocalizationKey;
  std::string gamepadLocalizationKey;

  void Show() override;
  // A gamepad plugged in or out while the hint shows changes its lines.
  void Update() override;

 private:
  void SetKeysText();
  int gamepads = -1;
};

}  // namespace tarvik
