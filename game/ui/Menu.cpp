/*
 * Builds the menu's widgets once, then on each show refreshes the texts, balances and footer and
 * replays the entrance animation. The footer's bonus state needs both a ready video ad and an
 * available bonus; Show asks for it, and Update asks again every half second. The button handlers
 * pass control on to ScreenServices or UIManager, and the result of a bonus video comes back
 * through OnVideoComplete. Hide stops the clouds' endless drift, and the next Show starts it again
 * from their home positions.
 */
#include "ui/Menu.h"

#include <string>
#include <utility>

#include "UIManagement/UIManager.h"
#include "economy/AdvertisementBonusManager.h"
#include "economy/WalletManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "missiles/ScoreManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using Com::Quenlow::UI::UIScreen;
using engine::Tween;
using engine::ui::RectTransform;

void Menu::Init() {
  SetSafeAreaEnabled(true);
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  // The footer is the last widget built, so its handle marks the layout as complete and a repeated
  // Init skips the rest.
  if (footerMenu) return;
  engine::Transform* a = area->transform();

  // Decorative clouds drifting behind everything else.
  const engine::Vector2 cloudSpots[] = {{-330, 640}, {350, 380}, {-300, -420}};
  const float cloudSizes[] = {300, 240, 270};
  for (int i = 0; i < 3; ++i) {
    RectTransform* c = ui::Node(a, "Cloud" + std::to_string(i), {0.5f, 0.5f}, cloudSpots[i],
                                {cloudSizes[i], cloudSizes[i] * 0.55f});
    ui::AddImage(c, "ui/cloud", {1, 1, 1, 0.9f})->SetRaycastTarget(false);
    clouds.emplace_back(c);
    // Homes and clouds share an index, so the two lists must grow together; PlayShowAnimation
    // reads both with the same i.
    cloudHomes.push_back(cloudSpots[i]);
  }

  RectTransform* logo = ui::Node(a, "Logo", {0.5f, 0.5f}, {0, 470}, {900, 324});
  ui::AddImage(logo, "ui/title_logo")->SetRaycastTarget(false);

  RectTransform* board = ui::Node(a, "BestScoreBoard", {0.5f, 0.5f}, {0, 40}, {700, 330});
  ui::AddImage(board, "ui/panel/dark", {1, 1, 1, 0.75f})->SetRaycastTarget(false);
  RectTransform* title = ui::Node(a, "BestScoreTitle", {0.5f, 0.5f}, {0, 120}, {800, 100});
  bestScoreLabel = ui::AddLabel(title, 60, ui::WHITE, true);
  bestScoreLabel->SetShadow(true, {0.12f, 0.17f, 0.27f, 0.6f}, {0, -4});
  bestScoreTitleRectTransform = title;
  RectTransform* value = ui::Node(a, "BestScoreValue", {0.5f, 0.5f}, {0, -20}, {800, 170});
  bestScoreText = ui::AddLabel(value, 150, ui::WHITE, true);
  bestScoreText->SetOutline(true, ui::INK, 5);
  bestScoreValueRectTransform = value;

  // A node of no size pinned to the top right corner. Left to right, the counters hang from it at
  // negative x, such as the -190 they slide to.
  RectTransform* counters = ui::Node(a, "CurrencyDisplay", {1, 1}, {0, 0}, {0, 0});
  counters->SetPivot({1, 1});
  currencyDisplay = counters->gameObject()->AddComponent<CurrencyCounters>();
  currencyDisplay->Build();

  engine::ui::Button* settings = ui::MakeButton(a, "SettingsButton", "ui/button/round", {0, 1}, {100, -100},
                                                {150, 150}, [this] { OnSettingsButtonClick(); });
  ui::AddIcon(settings, "icon/settings", {84, 84}, {0, 4});
  engine::ui::Button* modes = ui::MakeButton(a, "GameModeButton", "ui/button/round", {0, 1}, {270, -100},
                                             {150, 150}, [this] { OnGameModeButtonClick(); });
  ui::AddIcon(modes, "icon/star", {84, 84}, {0, 4});

  RectTransform* bar = ui::Node(a, "FooterMenu", {0.5f, 0}, {0, 330}, {1040, 240});
  footerMenu = bar->gameObject()->AddComponent<FooterMenu>();
  footerMenu->Build({[this] { OnPlayButtonClick(); }, [this] { OnStoreButtonClick(); },
                     [this] { OnCurrencyButtonClick(); }});
}

void Menu::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  // Right to left, the round buttons and the counters trade corners.
  ui::MirrorForLanguage(this, {"SettingsButton", "GameModeButton", "CurrencyDisplay"});
  if (bestScoreLabel) bestScoreLabel->SetText(ui::UpperText("common.best-score"));
  if (bestScoreText) bestScoreText->SetText(engine::NumberFormat::Integer(ScoreManager::GetHighscore()));
  if (currencyDisplay) currencyDisplay->Show(WalletManager::GetSoftCurrency(), WalletManager::GetHardCurrency());
  if (footerMenu) {
    footerMenu->Show(ScreenServices::IsVideoAdReady() && AdvertisementBonusManager::IsCurrencyBonusAvailable());
  }
  PlayShowAnimation();
  ScreenServices::ShowBanner();
}

void Menu::PlayShowAnimation() {
  if (CurrencyCounters* display = currencyDisplay.Get()) {
    float delay = 0.0f;
    // The soft currency counter moves at once and the hard one 0.15 s later. A missing container
    // is skipped before the delay grows, so the other does not wait for it.
    for (RectTransform* c : {display->GetSoftCurrencyContainer(), display->GetHardCurrencyContainer()}) {
      if (!c) continue;
      // A new show can come while the last entrance is still running, and two tweens would then
      // pull at the same position.
      Tween::Cancel(c->gameObject());
      // In from beyond the screen's edge, the right one (the left one, right to left).
      const float side = ui::RightToLeft() ? -1.0f : 1.0f;
      const float home = -190.0f * side;
      // Left to right, the start is -190 + 230 = 40, past the edge, and the end is -190. Right to
      // left, the signs turn: from 190 - 230 = -40 to 190. The y is kept as the counters set it.
      c->SetAnchoredPosition({home + 230.0f * side, c->anchoredPosition().y});
      Tween::MoveLocalX(c->gameObject(), home, 0.25f).SetDelay(delay).SetEase(engine::Ease::OutBack);
      delay += 0.15f;
    }
  }
  if (RectTransform* title = bestScoreTitleRectTransform.Get()) {
    Tween::Cancel(title->gameObject());
    Tween::Scale(title->gameObject(), 1.0f, 0.35f).SetFrom(engine::Vector2{2, 2}).SetEase(engine::Ease::OutBack);
  }
  if (RectTransform* value = bestScoreValueRectTransform.Get()) {
    Tween::Cancel(value->gameObject());
    // The tween waits 0.15 s before it starts, so the scale is set to zero by hand; the number
    // then stays out of sight during the wait, whatever size the last show left it at.
    value->transform()->SetLocalScale(0.0f);
    Tween::Scale(value->gameObject(), 1.0f, 0.35f)
        .SetFrom(engine::Vector2{0, 0})
        .SetDelay(0.15f)
        .SetEase(engine::Ease::OutBack)
        .SetOnComplete([] {
          // The balance is read when the animation ends, not when it begins, so the conversion is
          // asked for with the amount held at that moment, and not at all when there is none.
          const int hard = WalletManager::GetHardCurrency();
          if (hard > 0) ScreenServices::ShowCurrencyConversion(hard);
        });
  }
  for (size_t i = 0; i < clouds.size(); ++i) {
    RectTransform* c = clouds[i].Get();
    if (!c) continue;
    Tween::Cancel(c->gameObject());
    // From the cloud's home, so that repeated shows do not walk it away.
    c->SetAnchoredPosition(cloudHomes[i]);
    // Each show draws a new turning point up to 40 units either side of home, and the start delay
    // below is drawn too, up to 1.5 s, so the clouds do not move in step.
    const float x = cloudHomes[i].x + cloudRandom.Range(-40.0f, 40.0f);
    Tween::MoveLocalX(c->gameObject(), x, 5.0f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoopPingPong()
        .SetDelay(cloudRandom.Range(0.0f, 1.5f));
  }
}

void Menu::Hide() {
  UIScreen::Hide();
  for (auto& c : clouds) {
    // The drift is a ping-pong loop with no end of its own, so it has to be cancelled when the
    // menu goes.
    if (c) Tween::Cancel(c->gameObject());
  }
}

void Menu::Update() {
  UIScreen::Update();
  // Counts in unscaled time, so a time scale of zero does not hold up the checks. The timer starts
  // at 0, which makes the first Update refresh the footer at once.
  untilFooterCheck -= engine::Time::unscaledDeltaTime();
  if (untilFooterCheck > 0.0f || !footerMenu) return;
  untilFooterCheck = 0.5f;
  footerMenu->Refresh(ScreenServices::IsVideoAdReady() && AdvertisementBonusManager::IsCurrencyBonusAvailable());
}

void Menu::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  UIScreen* exit = UIManager::GetScreenByName(ScreenNames::EXIT_POPUP);
  // A popup that is already up is left alone, so pressing back again does not show it a second
  // time.
  if (exit && !exit->IsVisible()) UIManager::Show(ScreenNames::EXIT_POPUP);
}

void Menu::OnPlayButtonClick() { ScreenServices::PlayGame(); }

void Menu::OnStoreButtonClick() {
  UIManager::Show(ScreenNames::STORE_POPUP);
  ScreenServices::OnOpenStore(ScreenNames::MENU);
}

void Menu::OnCurrencyButtonClick() {
  // Asked again at the tap, because the footer's state can be up to half a second old.
  if (!ScreenServices::IsVideoAdReady()) return;
  // The video's answer comes later, when the menu may no longer exist; the handle then gives null
  // and the answer is ignored.
  engine::Handle<Menu> self(this);
  ScreenServices::ShowVideoAd([self](bool rewarded) {
    if (Menu* menu = self.Get()) menu->OnVideoComplete(rewarded);
  });
}

void Menu::OnVideoComplete(bool rewarded) {
  // Only a rewarded video pays, but the menu is shown again either way.
  if (rewarded) FooterMenu::PayVideoBonus(footerMenu.Get(), currencyDisplay.Get());
  UIManager::Show(ScreenNames::MENU);
}

void Menu::OnSettingsButtonClick() { UIManager::Show(ScreenNames::SETTINGS_POPUP); }

void Menu::OnGameModeButtonClick() { UIManager::Show(ScreenNames::GAME_MODE_SELECTION); }

}  // namespace tarvik
