/*
 * Fills a message popup with error texts that name the social platform; close, confirm and the
 * back key all end in OnCloseButtonClick, which hides the popup and opens no other screen.
 */
#include "ui/SocialLoginErrorPopup.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

void SocialLoginErrorPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  // Read once and passed twice, since the description is given the name as two arguments.
  const std::string platform = ScreenServices::SocialPlatformName();
  SetTexts(ui::UpperText("social-login-error.title"),
           LocalizationManager::GetText("social-login-error.description", {platform, platform}),
           ui::UpperText("social-login-error.confirm-button"));
}

void SocialLoginErrorPopup::OnCloseButtonClick() { Com::Quenlow::UI::UIManager::Hide(ScreenNames::SOCIAL_LOGIN_ERROR_POPUP); }

void SocialLoginErrorPopup::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

}  // namespace tarvik
