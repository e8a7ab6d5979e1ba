/*
 * Offers gems for coins, carries out the exchange and remembers a refusal. Show takes the amount
 * from its parameter, or the whole gem balance without one, and starts the entrance animation.
 * Confirm and decline both pass through the answered flag, so one showing gets one answer.
 * Confirming converts through Convert and erases the remembered refusal; declining stores the
 * current gem balance, which ShouldOffer later compares with.
 */
#include "ui/CurrencyConversionPopup.h"

#include <climits>
#include <utility>

#include "UIManagement/UIManager.h"
#include "economy/TarvikEconomy.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "services/AudioManager.h"
#include "ui/Menu.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

// After a refusal at 5 gems, a balance of 5 gives false and 6 gives true. With no refusal stored,
// one gem is enough.
bool CurrencyConversionPopup::ShouldOffer(int hardCurrency) {
  if (hardCurrency <= 0) return false;
  if (!engine::PlayerPrefs::HasKey(DECLINED_KEY)) return true;
  return hardCurrency > engine::PlayerPrefs::GetInt(DECLINED_KEY, 0);
}

int CurrencyConversionPopup::Convert(int hardCurrency) {
  // The caller's amount may be older than the wallet, so it is capped by the gems actually there.
  const int gems = std::min(hardCurrency, WalletManager::GetHardCurrency());
  if (gems <= 0) return 0;
  // Only what the coin balance can still take, so a full wallet never swallows gems.
  const int room = (INT_MAX - WalletManager::GetSoftCurrency()) / TarvikEconomy::HARD_TO_SOFT_CURRENCY_RATE;
  // Room is rounded down to whole gems. At 140 coins a gem and a balance of 2,147,483,000 coins,
  // 647 coins still fit, which makes 4 gems: a request for 10 converts 4, adds 560 coins and
  // leaves the other 6 gems alone.
  const int converted = std::min(gems, room);
  if (converted <= 0) return 0;
  // Coins first: a kill in between leaves the player with both, never with neither.
  WalletManager::AddSoftCurrency(TarvikEconomy::ConvertHardCurrenyToSoftCurrency(converted));
  WalletManager::RemoveHardCurrency(converted);
  return converted;
}

void CurrencyConversionPopup::Init() {
  PopupScreen::Init();
  if (GetContent()) return;
  RectTransform* frame = ui::PopupFrame(transform(), {940, 1100});
  SetContent(frame);
  engine::Transform* f = frame->transform();
  titleText = ui::Label(f, "Title", {0.5f, 0.5f}, {0, 430}, {760, 130}, 76, ui::INK, true);
  // Builds one icon and amount box and stores its label through the text reference; the returned
  // box is what Show animates later.
  auto box = [&](const char* name, float x, const char* icon, engine::Handle<engine::ui::Text>& text) {
    RectTransform* c = ui::Node(f, name, {0.5f, 0.5f}, {x, 150}, {300, 320});
    ui::AddImage(c, "ui/panel/dark", {1, 1, 1, 0.9f})->SetRaycastTarget(false);
    ui::AddImage(ui::Node(c->transform(), "Icon", {0.5f, 0.5f}, {0, 50}, {160, 160}), icon)->SetRaycastTarget(false);
    text = ui::Label(c->transform(), "Amount", {0.5f, 0.5f}, {0, -100}, {280, 90}, 64, ui::WHITE, true);
    return c;
  };
  gemContainer = box("HardCurrency", -280, "icon/gem", gemText);
  coinContainer = box("SoftCurrency", 280, "icon/coin", coinText);
  RectTransform* a = ui::Node(f, "Arrow", {0.5f, 0.5f}, {0, 150}, {140, 140});
  ui::AddImage(a, "icon/play", ui::INK)->SetRaycastTarget(false);
  arrow = a;
  // Placed on the popup itself, not in the frame: a node of no size in the top right corner, with
  // its pivot there too.
  RectTransform* counters = ui::Node(transform(), "CurrencyDisplay", {1, 1}, {0, 0}, {0, 0});
  counters->SetPivot({1, 1});
  currencyDisplay = counters->gameObject()->AddComponent<CurrencyDisplay>();
  currencyDisplay->Build();
  confirmButton = ui::MakeButton(f, "ConfirmButton", "ui/button/primary", {0.5f, 0.5f}, {0, -170}, {600, 170},
                                 [this] { OnConfirmButtonClick(); });
  confirmText = ui::AddLabel(ui::Fill(confirmButton->transform(), "Text", 30), 60, ui::WHITE, true);
  declineButton = ui::MakeButton(f, "DeclineButton", "ui/button/secondary", {0.5f, 0.5f}, {0, -380}, {600, 150},
                                 [this] { OnDeclineButtonClick(); });
  declineText = ui::AddLabel(ui::Fill(declineButton->transform(), "Text", 30), 50, ui::INK, true);
  // Closing counts as declining, so it stores the kept balance as well.
  ui::CloseButton(frame, [this] { OnDeclineButtonClick(); });
}

void CurrencyConversionPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  parameter = std::dynamic_pointer_cast<CurrencyConversionPopupParameter>(parameters);
  // The cast gives null for a missing parameter and for one of another type; both fall back to the
  // whole gem balance. The pointer is therefore set from here on.
  if (!parameter) parameter = std::make_shared<CurrencyConversionPopupParameter>(WalletManager::GetHardCurrency());
  PopupScreen::Show(parameter);
  // The popup can be shown again after an answer, and a flag left set would make both buttons
  // dead.
  answered = false;
  const int amount = parameter->hardCurrencyAmount;
  if (titleText) titleText->SetText(ui::Text("convert-currency.title"));
  if (gemText) gemText->SetText(engine::NumberFormat::Integer(amount));
  if (coinText) coinText->SetText(engine::NumberFormat::Integer(TarvikEconomy::ConvertHardCurrenyToSoftCurrency(amount)));
  if (confirmText) confirmText->SetText(ui::UpperText("convert-currency.confirm-button"));
  if (declineText) declineText->SetText(ui::UpperText("convert-currency.decline-button"));
  if (currencyDisplay) currencyDisplay->Show(WalletManager::GetSoftCurrency(), WalletManager::GetHardCurrency());
  // Undoes what an earlier confirm left behind, a button shrunk to nothing and switched off, and
  // stops its tween if that is still running.
  if (engine::ui::Button* b = confirmButton.Get()) {
    Tween::Cancel(b->gameObject());
    b->SetInteractable(true);
    b->transform()->SetLocalScale(1.0f);
  }
  // Right to left the gems stand on the right and the arrow points left, to the coins.
  if (RectTransform* frame = GetContent()) ui::MirrorForLanguage(frame->transform(), {"HardCurrency", "SoftCurrency"});
  const float arrowSide = ui::RightToLeft() ? -1.0f : 1.0f;
  float delay = 0.2f;
  for (RectTransform* r : {gemContainer.Get(), arrow.Get(), coinContainer.Get()}) {
    if (!r) continue;
    Tween::Cancel(r->gameObject());
    // Set to zero now, otherwise the part would stand at full size until its delay is over.
    r->transform()->SetLocalScale(0.0f);
    // A horizontal scale of -1 flips the arrow for right to left; the boxes stay unflipped.
    const engine::Vector2 size{r == arrow.Get() ? arrowSide : 1.0f, 1.0f};
    Tween::Scale(r->gameObject(), size, 0.35f).SetFrom(engine::Vector2{0, 0}).SetDelay(delay).SetEase(engine::Ease::OutBack);
    // The parts start at 0.2, 0.4 and 0.6 seconds, so the last one settles at 0.95. A part that is
    // gone is skipped without using up a delay.
    delay += 0.2f;
  }
}

void CurrencyConversionPopup::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  OnDeclineButtonClick();
}

void CurrencyConversionPopup::OnConfirmButtonClick() {
  // The button is still on screen while it shrinks, so a second press must not convert again.
  if (answered || !parameter) return;
  answered = true;
  if (engine::ui::Button* b = confirmButton.Get()) {
    b->SetInteractable(false);
    Tween::Scale(b->gameObject(), 0.0f, 0.25f).SetFrom(engine::Vector2{1, 1}).SetEase(engine::Ease::OutBack);
  }
  // Copied first, because Clear sets the amount in the parameter to 0.
  const int amount = parameter->hardCurrencyAmount;
  parameter->Clear();
  const int converted = Convert(amount);
  // With the refusal forgotten, any gems left over or earned later are offered again.
  engine::PlayerPrefs::DeleteKey(DECLINED_KEY);
  if (converted > 0) {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayCollectCoin();
    auto* menu = dynamic_cast<Menu*>(Com::Quenlow::UI::UIManager::GetScreenByName(ScreenNames::MENU));
    // The target is null when there is no menu screen or it is of another type. The coins are
    // already in the wallet by now, so the balance does not depend on it.
    CurrencyDisplay* target = menu ? menu->GetCurrencyDisplay() : nullptr;
    ScreenServices::PlaySoftCurrency(coinContainer.Get(), target ? target->GetSoftCurrencyIconTransform() : nullptr,
                                     TarvikEconomy::ConvertHardCurrenyToSoftCurrency(converted));
  }
  Com::Quenlow::UI::UIManager::Hide(ScreenNames::CONVERT_CURRENCY_POPUP);
}

void CurrencyConversionPopup::OnDeclineButtonClick() {
  // Also keeps a press that follows a confirm from storing a refusal.
  if (answered) return;
  answered = true;
  // Kept for a continue, say: offered again once there are more gems than this.
  engine::PlayerPrefs::SetInt(DECLINED_KEY, WalletManager::GetHardCurrency());
  if (parameter) parameter->Clear();
  Com::Quenlow::UI::UIManager::Hide(ScreenNames::CONVERT_CURRENCY_POPUP);
}

}  // namespace tarvik
