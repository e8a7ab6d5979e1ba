/*
 * Builds the footer's buttons and arranges those on show around play. BuildList picks the buttons
 * and their order, Positions turns that list into one offset and scale per entry, and Show or
 * Refresh applies them by the same index, so the list must not change in between. Build has to
 * come first: Show, Refresh and Hide do nothing until playButton exists. A leaderboard click puts
 * up the loading screen, and the login's outcome replaces it with the leaderboard or a popup.
 */
#include "ui/FooterMenu.h"

#include <algorithm>
#include <utility>

#include "UIManagement/UIManager.h"
#include "economy/AdvertisementBonusManager.h"
#include "economy/WalletManager.h"
#include "ui/CurrencyCounters.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

namespace {

template <class T>
T* FooterButton(engine::Transform* parent, const char* name, const char* sprite, const char* icon, engine::Vector2 size,
                std::function<void()> onClick) {
  engine::ui::RectTransform* slot = ui::Node(parent, name, {0.5f, 0.5f}, {0, 0}, size);
  T* b = slot->gameObject()->AddComponent<T>();
  b->Build(sprite, icon, size, std::move(onClick));
  return b;
}

}  // namespace

void FooterMenu::Build(Handlers h) {
  if (playButton) return;
  engine::Transform* t = transform();
  leaderboardButton = FooterButton<ScreenFooterButton>(t, "LeaderboardButton", "ui/button/round", "icon/leaderboard",
                                                       {180, 180}, [this] { OnLeaderboardButtonClick(); });
  playButton = FooterButton<ScreenFooterButton>(t, "PlayButton", "ui/button/primary", "icon/play", {330, 210},
                                                std::move(h.onPlay));
  playButton->playHighlightAnimation = true;
  currencyButton = FooterButton<FooterCurrencyButton>(t, "CurrencyButton", "ui/button/round", "icon/video",
                                                      {180, 180}, std::move(h.onCurrency));
  // BuildBalloon does nothing without the button's rectangle, so the button has to be built first.
  currencyButton->BuildBalloon(CURRENCY_BONUS);
  storeButton = FooterButton<ScreenFooterButton>(t, "StoreButton", "ui/button/round", "icon/store", {180, 180},
                                                 std::move(h.onStore));
}

void FooterMenu::BuildList(bool showCurrencyButton) {
  shown = {playButton, storeButton};
  if (showCurrencyButton) {
    // Goes in right after play, while play is still first in the list; the leaderboard is put in
    // front afterwards. With both, the order is leaderboard, play, currency, store.
    shown.insert(shown.begin() + 1, currencyButton);
  } else {
    currencyButton->Hide();
  }
  if (ScreenServices::IsSocialSupported()) {
    shown.insert(shown.begin(), leaderboardButton);
  } else {
    leaderboardButton->Hide();
  }
}

void FooterMenu::Show(bool showCurrencyButton) {
  if (!playButton) return;
  BuildList(showCurrencyButton);
  currencyButton->PlaceForLanguage();
  const std::vector<Slot> x = Positions();
  for (size_t i = 0; i < shown.size(); ++i) {
    auto* rt = shown[i]->gameObject()->GetComponent<engine::ui::RectTransform>();
    // A slide started by Refresh may still be running and would overwrite the position set below.
    engine::Tween::Cancel(shown[i]->gameObject());
    rt->SetAnchoredPosition({x[i].x, 0});
    rt->transform()->SetLocalScale(x[i].scale);
    if (shown[i] == currencyButton) currencyButton->SetButtonScale(x[i].scale);
    shown[i]->Show();
    shown[i]->PlayShowAnimation(static_cast<float>(i) * SHOW_DELAY_STEP);
  }
}

void FooterMenu::Refresh(bool showCurrencyButton) {
  // Callers may poll this: unless the currency button has to come or go, nothing is touched and
  // running animations go on.
  if (!playButton || currencyButton->IsVisible() == showCurrencyButton) return;
  BuildList(showCurrencyButton);
  currencyButton->PlaceForLanguage();
  const std::vector<Slot> x = Positions();
  for (size_t i = 0; i < shown.size(); ++i) {
    ScreenFooterButton* b = shown[i];
    b->transform()->SetLocalScale(x[i].scale);
    if (b == currencyButton) currencyButton->SetButtonScale(x[i].scale);
    if (b == currencyButton) {
      auto* rt = b->gameObject()->GetComponent<engine::ui::RectTransform>();
      rt->SetAnchoredPosition({x[i].x, 0});
      b->Show();
      b->PlayShowAnimation(0.0f);
    } else {
      engine::Tween::MoveLocalX(b->gameObject(), x[i].x, 0.25f).SetEase(engine::Ease::OutQuad).SetIgnoreTimeScale();
    }
  }
}

std::vector<FooterMenu::Slot> FooterMenu::Positions() const {
  // Play keeps the centre of the bar; the buttons listed before it line up on one side of it, those
  // after it on the other (mirrored right to left), GAP apart. A side too long for the bar (the
  // bonus button and the store together) has its buttons and gaps scaled down alike so that it
  // ends at the bar's edge; both sides then share that scale, so the row stays even.
  constexpr float GAP = 40.0f;
  auto width = [](const ScreenFooterButton* b) {
    return b->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta().x;
  };
  const auto play = std::find(shown.begin(), shown.end(), playButton);
  // Without play there is no centre to measure from, so the slots stay at offset 0 and full size.
  if (play == shown.end()) return std::vector<Slot>(shown.size(), Slot{});
  const float half = width(*play) / 2;
  // Room is what one side has between play's edge and the bar's end. On a bar 1040 wide with play
  // at 330 it is 520 - 165 = 355. Currency and store need 2 * (40 + 180) = 440, so the scale
  // becomes 355 / 440, about 0.81.
  const float room = transform()->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta().x / 2 - half;
  auto sideLength = [&](auto from, auto to) {
    float length = 0.0f;
    for (auto it = from; it != to; ++it) length += GAP + width(*it);
    return length;
  };
  const float longest = std::max(sideLength(shown.begin(), play), sideLength(play + 1, shown.end()));
  const float scale = longest > room && longest > 0.0f ? room / longest : 1.0f;
  const float side = ui::RightToLeft() ? -1.0f : 1.0f;
  std::vector<Slot> out(shown.size(), Slot{0.0f, scale});
  out[static_cast<size_t>(play - shown.begin())].scale = 1.0f;
  // x runs along the outer edge of what is already placed. In the same example the currency
  // button's centre lands at 165 + 130 * 0.807, about 270, and the store's at about 447, its outer
  // edge meeting the bar's end at 520.
  float x = half;
  for (auto it = play + 1; it != shown.end(); ++it) {
    x += (GAP + width(*it) / 2) * scale;
    out[static_cast<size_t>(it - shown.begin())].x = side * x;
    x += width(*it) / 2 * scale;
  }
  x = half;
  // Walks back from play so that the nearest button is placed first; the step down happens inside
  // the loop because the iterator must not go below begin.
  for (auto it = play; it != shown.begin();) {
    --it;
    x += (GAP + width(*it) / 2) * scale;
    out[static_cast<size_t>(it - shown.begin())].x = -side * x;
    x += width(*it) / 2 * scale;
  }
  return out;
}

void FooterMenu::Hide() {
  if (!playButton) return;
  int k = 0;
  for (ScreenFooterButton* b : {static_cast<ScreenFooterButton*>(playButton), static_cast<ScreenFooterButton*>(currencyButton), storeButton}) {
    // k counts visible buttons alone, so a hidden one leaves no gap in the stagger.
    if (!b->IsVisible()) continue;
    b->PlayHideAnimation(static_cast<float>(k++) * SHOW_DELAY_STEP);
  }
}

void FooterMenu::OnLeaderboardButtonClick() {
  UIManager::Show(ScreenNames::LOADING);
  // The login may answer after the footer is gone; the handle then gives null and the answer is
  // dropped.
  engine::Handle<FooterMenu> self(this);
  ScreenServices::LoginAsync([self](ScreenServices::LoginOutcome outcome) {
    FooterMenu* footer = self.Get();
    if (!footer) return;
    switch (outcome) {
      case ScreenServices::LoginOutcome::COMPLETE: footer->OnSocialLoginComplete(); break;
      case ScreenServices::LoginOutcome::FAIL: footer->OnSocialLoginFail(); break;
      case ScreenServices::LoginOutcome::UNAVAILABLE: footer->OnSocialLoginUnavailable(); break;
    }
  });
}

void FooterMenu::OnSocialLoginComplete() {
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::LEADERBOARD);
}

void FooterMenu::OnSocialLoginFail() {
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::SOCIAL_LOGIN_AUTHORIZATION_POPUP);
}

void FooterMenu::OnSocialLoginUnavailable() {
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::SOCIAL_LOGIN_ERROR_POPUP);
}

void FooterMenu::PayVideoBonus(const FooterMenu* footer, const CurrencyCounters* display) {
  AdvertisementBonusManager::OnCurrencyBonusCollected();
  WalletManager::Add(Currency::SOFT_CURRENCY, CURRENCY_BONUS);
  // The coins are already in the wallet here; a missing footer or display only takes away an end
  // point of the flight.
  const engine::ui::RectTransform* origin =
      footer && footer->currencyButton ? footer->currencyButton->GetButtonRectTransform() : nullptr;
  ScreenServices::PlaySoftCurrency(origin, display ? display->GetSoftCurrencyIcon() : nullptr, CURRENCY_BONUS);
}

}  // namespace tarvik
