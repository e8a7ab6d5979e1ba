/*
 * Builds the continue offer and turns the player's answer into the call that decides the run:
 * OnContinue to fly on, or OnGamePlayComplete(false) to end it. Init creates the contents, and
 * Show fills in the texts and the current price. Gems decide at once, while a video decides only
 * when the ad reports back, after the popup has been hidden. RunRecorder is told the choice as 1
 * for the video, 0 for gems and 2 for closing.
 */
#include "ui/ContinuePopup.h"

#include "core/RunRecorder.h"

#include <string>
#include <utility>

#include "UIManagement/UIManager.h"
#include "economy/TarvikEconomy.h"
#include "economy/WalletManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "missiles/ScoreManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

void ContinuePopup::Init() {
  PopupScreen::Init();
  // A further Init keeps the existing contents instead of building a second frame.
  if (GetContent()) return;
  engine::ui::RectTransform* frame = ui::PopupFrame(transform(), {920, 1000});
  SetContent(frame);
  engine::Transform* f = frame->transform();
  titleText = ui::Label(f, "Title", {0.5f, 0.5f}, {0, 370}, {700, 140}, 84, ui::INK, true);
  descriptionText = ui::Label(f, "Description", {0.5f, 0.5f}, {0, 170}, {780, 220}, 50, ui::INK, false);
  videoButton = ui::MakeButton(f, "VideoButton", "ui/button/primary", {0.5f, 0.5f}, {0, -80}, {620, 180},
                               [this] { OnADsButtonClick(); });
  ui::AddIcon(videoButton.Get(), "icon/video", {96, 96}, {-220, 6});
  confirmButtonText = ui::AddLabel(ui::Node(videoButton->transform(), "Text", {0.5f, 0.5f}, {50, 6}, {420, 120}), 60,
                                   ui::WHITE, true);
  hardCurrencyButton = ui::MakeButton(f, "HardCurrencyButton", "ui/button/secondary", {0.5f, 0.5f}, {0, -300},
                                      {620, 180}, [this] { OnHardCurrencyButtonClick(); });
  ui::AddIcon(hardCurrencyButton.Get(), "icon/gem", {96, 96}, {-220, 6});
  costText = ui::AddLabel(ui::Node(hardCurrencyButton->transform(), "Cost", {0.5f, 0.5f}, {50, 6}, {420, 120}), 64,
                          ui::INK, true);
  closeButton = ui::CloseButton(frame, [this] { OnCloseButtonClick(); });
}

void ContinuePopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  // Right to left each button's icon stands before its words, on the right.
  if (engine::ui::RectTransform* frame = GetContent()) {
    // These are paths of node names below the frame, so a node renamed in Init has to be renamed
    // here too.
    ui::MirrorForLanguage(frame->transform(), {"VideoButton/Icon", "VideoButton/Text", "HardCurrencyButton/Icon",
                                               "HardCurrencyButton/Cost"});
  }
  if (titleText) titleText->SetText(ui::UpperText("continue.title"));
  if (descriptionText) descriptionText->SetText(ui::Text("continue.description"));
  if (confirmButtonText) confirmButtonText->SetText(ui::UpperText("continue.confirm-button"));
  // OnHardCurrencyButtonClick works the price out again from the score, so the price shown is the
  // one charged only while the score stands still.
  if (costText) costText->SetText(engine::NumberFormat::Integer(TarvikEconomy::GetContinueCost(ScoreManager::GetScore())));
  ScreenServices::OnRevive();
}

void ContinuePopup::OnBackButtonClick(bool /*deviceButton*/) {
  // With another screen on top, such as the store opened from the gems button, the back key must
  // not end the run.
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

void ContinuePopup::OnADsButtonClick() {
  RunRecorder::NoteContinue(1);
  UIManager::Hide(ScreenNames::CONTINUE_POPUP);
  // The popup may be destroyed before the ad answers. The callback therefore holds a handle, which
  // then gives null, where a captured this would dangle.
  engine::Handle<ContinuePopup> self(this);
  ScreenServices::ShowVideoAd([self](bool rewarded) {
    if (ContinuePopup* popup = self.Get()) {
      popup->OnVideoComplete(rewarded);
      return;
    }
    // The answer still decides the run when the popup is gone.
    if (rewarded) {
      ScreenServices::OnContinue();
    } else {
      ScreenServices::OnGamePlayComplete(false);
    }
  });
}

void ContinuePopup::OnVideoComplete(bool rewarded) {
  RunRecorder::NoteVideoEnded(rewarded);
  if (rewarded) {
    ScreenServices::OnContinue();
  } else {
    ScreenServices::OnGamePlayComplete(false);
  }
}

void ContinuePopup::OnHardCurrencyButtonClick() {
  const int cost = TarvikEconomy::GetContinueCost(ScoreManager::GetScore());
  // Too few gems opens the store and leaves this popup up with nothing recorded, so the player can
  // still choose afterwards.
  if (!WalletManager::HasEnoughHardCurrency(cost)) {
    UIManager::Show(ScreenNames::STORE_POPUP);
    return;
  }
  // The gems are taken before the run goes on, and only after the balance check above.
  WalletManager::RemoveHardCurrency(cost);
  RunRecorder::NoteContinue(0);
  ScreenServices::OnContinue();
  UIManager::Hide(ScreenNames::CONTINUE_POPUP);
}

void ContinuePopup::OnCloseButtonClick() {
  RunRecorder::NoteContinue(2);
  UIManager::Hide(ScreenNames::CONTINUE_POPUP);
  ScreenServices::OnGamePlayComplete(false);
}

}  // namespace tarvik
