#pragma once
// Told when no social platform is available on the device.
#include "ui/MessagePopup.h"

namespace tarvik {

class SocialLoginErrorPopup : public MessagePopup {
 public:
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnCloseButtonClick() override;
  void OnConfirmButtonClick() override { OnCloseButtonClick(); }
  void OnBackButtonClick(bool deviceButton) override;
};

}  // namespace tarvik
