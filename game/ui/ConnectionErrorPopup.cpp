/*
 * Fills the inherited message popup with the connection-error texts on every show, and sends both
 * the confirm button and the back key through OnClick, which hides the popup and steps back one
 * screen.
 */
#include "ui/ConnectionErrorPopup.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

void ConnectionErrorPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  SetTexts(ui::UpperText("connection-error.title"), ui::Text("connection-error.description"),
           ui::UpperText("connection-error.confirm-button"));
}

void ConnectionErrorPopup::OnClick() {
  UIManager::Hide(ScreenNames::CONNECTION_ERROR_POPUP);
  UIManager::BackToPreviousScreen();
}

void ConnectionErrorPopup::OnBackButtonClick(bool /*deviceButton*/) {
  // A back press is ignored unless this popup is the top one for it.
  if (!ui::IsTopBackScreen(this)) return;
  OnClick();
}

}  // namespace tarvik
