/*
 * Builds a popup with an icon, a title, a description and two ways to close it, and fills in its
 * texts at each show; the confirm button, the close button and back all end in OnCloseButtonClick,
 * which hides it by its registered name.
 */
#include "ui/PurchaseErrorScreen.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"

namespace tarvik {

void PurchaseErrorScreen::Init() {
  PopupScreen::Init();
  // Built once: a second pass would stack another frame on the first.
  if (GetContent()) return;
  engine::ui::RectTransform* frame = ui::PopupFrame(transform(), {920, 820});
  SetContent(frame);
  engine::Transform* f = frame->transform();
  ui::AddImage(ui::Node(f, "Icon", {0.5f, 0.5f}, {0, 250}, {150, 150}), "icon/gem")->SetRaycastTarget(false);
  titleText = ui::Label(f, "Title", {0.5f, 0.5f}, {0, 100}, {760, 120}, 72, ui::INK, true);
  descriptionText = ui::Label(f, "Description", {0.5f, 0.5f}, {0, -70}, {780, 210}, 48, ui::INK, false);
  engine::ui::Button* ok = ui::MakeButton(f, "ConfirmButton", "ui/button/primary", {0.5f, 0.5f}, {0, -280}, {420, 160},
                                          [this] { OnCloseButtonClick(); });
  confirmButtonText = ui::AddLabel(ui::Fill(ok->transform(), "Text", 30), 56, ui::WHITE, true);
  ui::CloseButton(frame, [this] { OnCloseButtonClick(); });
}

void PurchaseErrorScreen::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  // Texts are looked up here and not in Init, so a language changed between two showings takes
  // effect. The confirm label shares its key with the connection error.
  if (titleText) titleText->SetText(ui::Text("purchase-error.title"));
  if (descriptionText) descriptionText->SetText(ui::Text("purchase-error.description"));
  if (confirmButtonText) confirmButtonText->SetText(ui::UpperText("connection-error.confirm-button"));
}

void PurchaseErrorScreen::OnBackButtonClick(bool /*deviceButton*/) {
  // Back is ignored while another screen is on top for it, so one press does not close both.
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

void PurchaseErrorScreen::OnCloseButtonClick() { Com::Quenlow::UI::UIManager::Hide(ScreenNames::PURCHASE_ERROR_POPUP); }

}  // namespace tarvik
