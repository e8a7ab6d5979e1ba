#pragma once
// Told when the leaderboard failed to load: its button goes back to the screen before it.
#include "ui/MessagePopup.h"

namespace tarvik {

class ConnectionErrorPopup : public MessagePopup {
 public:
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnClick();
  void OnConfirmButtonClick() override { OnClick(); }
  // The back key does what the only button does.
  void OnBackButtonClick(bool deviceButton) override;
};

}  // namespace tarvik
