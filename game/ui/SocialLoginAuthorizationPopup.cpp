/*
 * Asks the player to log in and picks the next screen by the answer. Confirming swaps the popup
 * for LOADING and starts the login; OnLoginAnswer then passes the outcome to a handler that takes
 * LOADING away and shows the leaderboard, this popup again or the error popup. Closing or going
 * back skips the login and opens the leaderboard.
 */
#include "ui/SocialLoginAuthorizationPopup.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

void SocialLoginAuthorizationPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  SetTexts(ui::UpperText("social-login-authorization.title"),
           LocalizationManager::GetText("social-login-authorization.description", ScreenServices::SocialPlatformName()),
           ui::UpperText("social-login-authorization.confirm-button"));
}

void SocialLoginAuthorizationPopup::OnConfirmButtonClick() {
  UIManager::Hide(ScreenNames::SOCIAL_LOGIN_AUTHORIZATION_POPUP);
  UIManager::Show(ScreenNames::LOADING);
  // The answer arrives through a callback that may outlive the popup, so it holds a handle and
  // does nothing once that is empty; a captured this would dangle.
  engine::Handle<SocialLoginAuthorizationPopup> self(this);
  ScreenServices::LoginAsync([self](ScreenServices::LoginOutcome outcome) {
    if (SocialLoginAuthorizationPopup* popup = self.Get()) popup->OnLoginAnswer(outcome);
  });
}

// There is no default case: a new outcome needs its own handler that hides LOADING, or the loading
// screen would stay up.
void SocialLoginAuthorizationPopup::OnLoginAnswer(ScreenServices::LoginOutcome outcome) {
  switch (outcome) {
    case ScreenServices::LoginOutcome::COMPLETE: OnSocialLoginComplete(); break;
    case ScreenServices::LoginOutcome::FAIL: OnSocialLoginFail(); break;
    case ScreenServices::LoginOutcome::UNAVAILABLE: OnSocialLoginUnavailable(); break;
  }
}

void SocialLoginAuthorizationPopup::OnSocialLoginComplete() {
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::LEADERBOARD);
}

void SocialLoginAuthorizationPopup::OnSocialLoginFail() {
  UIManager::Hide(ScreenNames::LOADING);
  // Returns to the offer, where the player can try again or close it.
  UIManager::Show(ScreenNames::SOCIAL_LOGIN_AUTHORIZATION_POPUP);
}

void SocialLoginAuthorizationPopup::OnSocialLoginUnavailable() {
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::SOCIAL_LOGIN_ERROR_POPUP);
}

void SocialLoginAuthorizationPopup::OnCloseButtonClick() {
  UIManager::Hide(ScreenNames::SOCIAL_LOGIN_AUTHORIZATION_POPUP);
  UIManager::Show(ScreenNames::LEADERBOARD);
}

void SocialLoginAuthorizationPopup::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

}  // namespace tarvik
