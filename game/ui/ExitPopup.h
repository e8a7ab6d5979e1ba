#pragma once
// Asks before leaving the game: quit, or play on (the close button and the back key).
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tarvik {

class ExitPopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnBackButtonClick(bool deviceButton) override;
  void OnConfirmButtonClick();
  void OnCloseButtonClick();

  engine::Handle<engine::ui::Text> titleText, descriptionText, exitButtonText, playButtonText;
  engine::Handle<engine::ui::Button> exitButton, playButton;
};

}  // namespace tarvik
