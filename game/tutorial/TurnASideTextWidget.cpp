/*
 * Fills the instruction and the key hint on Show, then compares the gamepad count each update and
 * rebuilds the hint only when it has changed.
 */
#include "tutorial/TurnASideTextWidget.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

void TurnASideTextWidget::Show() {
  if (tutorialText) tutorialText->SetText(LocalizationManager::GetText(localizationKey));
  SetKeysText();
  TutorialWidget::Show();
}

void TurnASideTextWidget::Update() {
  if (keysText && engine::Input::gamepadCount() != gamepads) SetKeysText();
}

void TurnASideTextWidget::SetKeysText() {
  gamepads = engine::Input::gamepadCount();
  if (!keysText) return;
  std::string text = keysLocalizationKey.empty() ? std::string() : LocalizationManager::GetText(keysLocalizationKey);
  if (gamepads > 0 && !gamepadLocalizationKey.empty()) {
    // The break goes only between two lines, so a gamepad line without a keyboard line does not
    // begin with an empty one.
    if (!text.empty()) text += "\n";
    text += LocalizationManager::GetText(gamepadLocalizationKey);
  }
  keysText->SetText(text);
}

}  // namespace tarvik
