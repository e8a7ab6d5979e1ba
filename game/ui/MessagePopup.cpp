/*
 * Lays out a popup's frame, texts and buttons from a single height. Init builds the default form
 * unless content has been set already, and SetTexts fills the labels later.
 */
#include "ui/MessagePopup.h"

#include "engine/GameObject.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

void MessagePopup::Init() {
  PopupScreen::Init();
  if (!GetContent()) BuildMessage();
}

void MessagePopup::BuildMessage(float height) {
  RectTransform* frame = ui::PopupFrame(transform(), {920, height});
  SetContent(frame);
  // Positions count from the middle of the frame. For height 900, top is 450, the title sits at
  // 330, the confirm button at -300, and the description is 400 high, so a height must stay well
  // above 500.
  const float top = height / 2;
  titleText = ui::Label(frame->transform(), "Title", {0.5f, 0.5f}, {0, top - 120}, {700, 130}, 76, ui::INK, true);
  descriptionText = ui::Label(frame->transform(), "Description", {0.5f, 0.5f}, {0, 40}, {780, height - 500}, 50,
                              ui::INK, false);
  confirmButton = ui::MakeButton(frame->transform(), "ConfirmButton", "ui/button/primary", {0.5f, 0.5f},
                                 {0, -top + 150}, {560, 170}, [this] { OnConfirmButtonClick(); });
  confirmButtonText = ui::AddLabel(ui::Fill(confirmButton->transform(), "Text", 36), 60, ui::WHITE, true);
  confirmButtonText->SetShadow(true, {0.12f, 0.17f, 0.27f, 0.6f}, {0, -4});
  if (hasCloseButton) closeButton = ui::CloseButton(frame, [this] { OnCloseButtonClick(); });
}

void MessagePopup::SetTexts(const std::string& title, const std::string& description, const std::string& confirm) {
  if (titleText) titleText->SetText(title);
  if (descriptionText) descriptionText->SetText(description);
  if (confirmButtonText) confirmButtonText->SetText(confirm);
}

}  // namespace tarvik
