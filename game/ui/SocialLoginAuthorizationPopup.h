#pragma once
// Offers the social login again after it was refused; closing it opens the leaderboard without an
// account (it is readable without one).
#include "ui/MessagePopup.h"
#include "ui/ScreenServices.h"

namespace tarvik {

class SocialLoginAuthorizationPopup : public MessagePopup {
 public:
  SocialLoginAuthorizationPopup() { hasCloseButton = true; }
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnConfirmButtonClick() override;
  void OnCloseButtonClick() override;
  void OnBackButtonClick(bool deviceButton) override;

  void OnSocialLoginComplete();
  void OnSocialLoginFail();
  void OnSocialLoginUnavailable();

 private:
  void OnLoginAnswer(ScreenServices::LoginOutcome outcome);
};

}  // namespace tarvik
