/*
 * Lays out a row of up to four buttons, animates them, and handles the leaderboard login and the
 * video reward. Build must run first; until then Show, Refresh and Hide do nothing. Show and
 * Refresh both have BuildList remake the shown list and then take each button's x from Positions,
 * so the list's order sets the order on screen. The login result comes back through a callback to
 * one of three handlers.
 */
#include "ui/FooterMenu.h"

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

// T has to be a ScreenFooterButton or derive from it with the same Build. The button starts at the
// bar's centre and gets its real place from Show or Refresh.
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
  // The play button stands for the whole set: once it exists, a later Build returns and its
  // handlers are ignored.
  if (playButton) return;
  engine::Transform* t = transform();
  leaderboardButton = FooterButton<ScreenFooterButton>(t, "LeaderboardButton", "ui/button/round", "icon/leaderboard",
                                                       {180, 180}, [this] { OnLeaderboardButtonClick(); });
  playButton = FooterButton<ScreenFooterButton>(t, "PlayButton", "ui/button/primary", "icon/play", {330, 210},
                                                std::move(h.onPlay));
  playButton->playHighlightAnimation = true;
  currencyButton = FooterButton<FooterCurrencyButton>(t, "CurrencyButton", "ui/button/round", "icon/video",
                                                      {180, 180}, std::move(h.onCurrency));
  currencyButton->BuildBalloon(CURRENCY_BONUS);
  storeButton = FooterButton<ScreenFooterButton>(t, "StoreButton", "ui/button/round", "icon/store", {180, 180},
                                                 std::move(h.onStore));
}

void FooterMenu::BuildList(bool showCurrencyButton) {
  shown = {playButton, storeButton};
  if (showCurrencyButton) {
    // Goes in between play and store. This must happen before the leaderboard button is put at the
    // front, or index 1 would fall before play. With everything shown the order is leaderboard,
    // play, currency, store.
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
  const std::vector<float> x = Positions();
  for (size_t i = 0; i < shown.size(); ++i) {
    auto* rt = shown[i]->gameObject()->GetComponent<engine::ui::RectTransform>();
    // A slide started by Refresh could still be running and would pull the button away from the
    // position set next.
    engine::Tween::Cancel(shown[i]->gameObject());
    rt->SetAnchoredPosition({x[i], 0});
    shown[i]->Show();
    // Buttons rise one after another from the left: four of them start at 0, 0.2, 0.4 and 0.6
    // seconds.
    shown[i]->PlayShowAnimation(static_cast<float>(i) * SHOW_DELAY_STEP);
  }
}

void FooterMenu::Refresh(bool showCurrencyButton) {
  // Does nothing when the currency button is already in the wanted state, so repeated calls don't
  // restart animations.
  if (!playButton || currencyButton->IsVisible() == showCurrencyButton) return;
  BuildList(showCurrencyButton);
  const std::vector<float> x = Positions();
  for (size_t i = 0; i < shown.size(); ++i) {
    ScreenFooterButton* b = shown[i];
    // Only a newly added currency button takes this branch. When it is being removed, BuildList
    // has already hidden it and left it out, and the rest slide together to close the gap.
    if (b == currencyButton) {
      auto* rt = b->gameObject()->GetComponent<engine::ui::RectTransform>();
      rt->SetAnchoredPosition({x[i], 0});
      b->Show();
      b->PlayShowAnimation(0.0f);
    } else {
      engine::Tween::MoveLocalX(b->gameObject(), x[i], 0.25f).SetEase(engine::Ease::OutQuad).SetIgnoreTimeScale();
    }
  }
}

std::vector<float> FooterMenu::Positions() const {
  // Centred in a row, 40 units apart: the bar stays balanced whichever buttons are left out.
  constexpr float GAP = 40.0f;
  float total = 0.0f;
  for (ScreenFooterButton* b : shown) total += b->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta().x;
  // An empty list is handled apart because size() - 1 is unsigned and would wrap to a huge number.
  total += GAP * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  std::vector<float> out;
  // With all four, widths 180, 330, 180 and 180 plus three gaps make 990, so x starts at -495 and
  // the centres come out at -405, -110, 185 and 405.
  float x = -total / 2;
  for (ScreenFooterButton* b : shown) {
    const float w = b->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta().x;
    out.push_back(x + w / 2);
    x += w + GAP;
  }
  return out;
}

void FooterMenu::Hide() {
  if (!playButton) return;
  int k = 0;
  for (ScreenFooterButton* b : {static_cast<ScreenFooterButton*>(playButton), static_cast<ScreenFooterButton*>(currencyButton), storeButton}) {
    if (!b->IsVisible()) continue;
    // k counts only visible buttons, so a skipped one leaves no pause in the sequence.
    b->PlayHideAnimation(static_cast<float>(k++) * SHOW_DELAY_STEP);
  }
}

void FooterMenu::OnLeaderboardButtonClick() {
  UIManager::Show(ScreenNames::LOADING);
  // The login may finish after the footer is destroyed; the handle then gives null and the result
  // is dropped instead of reaching a dead object.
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
  // The loading screen opened by the click has to be closed by whichever outcome handler runs,
  // before the next screen opens.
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
  // The coins are credited before the animation starts, so the balance doesn't depend on the icons
  // arriving. Footer and display may both be null: the payment still happens, and the animation
  // call gets null for the missing end.
  WalletManager::Add(Currency::SOFT_CURRENCY, CURRENCY_BONUS);
  const engine::ui::RectTransform* origin =
      footer && footer->currencyButton ? footer->currencyButton->GetButtonRectTransform() : nullptr;
  ScreenServices::PlaySoftCurrency(origin, display ? display->GetSoftCurrencyIcon() : nullptr, CURRENCY_BONUS);
}

}  // namespace tarvik
