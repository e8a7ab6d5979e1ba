/*
 * Asks the player to confirm quitting. Init builds the frame, texts and buttons once, and Show
 * writes the texts for the current language. Only the exit button leads to Quit; the play button,
 * the close button and the back key all end in OnCloseButtonClick, which hides the popup.
 */
#include "ui/ExitPopup.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

void ExitPopup::Init() {
  PopupScreen::Init();
  // The content frame marks the popup as built, so a second Init adds no duplicate buttons.
  if (GetContent()) return;
  engine::ui::RectTransform* frame = ui::PopupFrame(transform(), {920, 860});
  SetContent(frame);
  engine::Transform* f = frame->transform();
  titleText = ui::Label(f, "Title", {0.5f, 0.5f}, {0, 300}, {700, 130}, 76, ui::INK, true);
  descriptionText = ui::Label(f, "Description", {0.5f, 0.5f}, {0, 80}, {780, 260}, 50, ui::INK, false);
  // The two buttons are 380 wide with centres 410 apart (-205 and 205), which leaves 30 between
  // them. Show mirrors them by these names.
  exitButton = ui::MakeButton(f, "ExitButton", "ui/button/secondary", {0.5f, 0.5f}, {-205, -270}, {380, 170},
                              [this] { OnConfirmButtonClick(); });
  exitButtonText = ui::AddLabel(ui::Fill(exitButton->transform(), "Text", 34), 56, ui::INK, true);
  playButton = ui::MakeButton(f, "PlayButton", "ui/button/primary", {0.5f, 0.5f}, {205, -270}, {380, 170},
                              [this] { OnCloseButtonClick(); });
  playButtonText = ui::AddLabel(ui::Fill(playButton->transform(), "Text", 34), 56, ui::WHITE, true);
  ui::CloseButton(frame, [this] { OnCloseButtonClick(); });
}

void ExitPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  // Right to left the pair reads from the right, as the end screen's does.
  if (engine::ui::RectTransform* frame = GetContent()) ui::MirrorForLanguage(frame->transform(), {"ExitButton", "PlayButton"});
  // The labels are created without text, so they stay blank until this runs.
  if (titleText) titleText->SetText(ui::UpperText("exit.title"));
  if (descriptionText) descriptionText->SetText(ui::Text("exit.description"));
  if (exitButtonText) exitButtonText->SetText(ui::UpperText("exit.confirm-button"));
  if (playButtonText) playButtonText->SetText(ui::UpperText("exit.play-button"));
}

void ExitPopup::OnBackButtonClick(bool /*deviceButton*/) {
  // Ignored unless the popup is the top screen for the back key.
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

void ExitPopup::OnConfirmButtonClick() { ScreenServices::Quit(); }

void ExitPopup::OnCloseButtonClick() { Com::Quenlow::UI::UIManager::Hide(ScreenNames::EXIT_POPUP); }

}  // namespace tarvik
