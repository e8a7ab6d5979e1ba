/*
 * Shows a finished run's score and best and leads on to a retry, the menu, the store or a bonus
 * video. Show takes the run's numbers from its parameter, or from the last one kept, and starts a
 * chain: PlayShowAnimation fades the values in, CountUp runs them up, and OnCountUpComplete
 * celebrates a new best, asks for a rating and brings up unclaimed goals. A retry may wait behind
 * a full-screen ad; runWaitsForAd marks that wait, and whichever of Update and
 * OnInterstitialClosed ends it clears the flag and starts the run.
 */
#include "ui/GameOver.h"

#include <cmath>
#include <string>
#include <utility>

#include "UIManagement/UIManager.h"
#include "core/PauseManager.h"
#include "economy/AdvertisementBonusManager.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "goals/GameOverGoalCompleteWidget.h"
#include "items/FloatingTextManager.h"
#include "modes/DailyChallenge.h"
#include "persistence/LocalizationManager.h"
#include "services/AudioManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using Com::Quenlow::UI::UIScreen;
using engine::Tween;
using engine::ui::RectTransform;

namespace {

// A caption and its value beneath it; the value fades in a group of its own.
void ScoreBlock(engine::Transform* parent, const char* name, float y, engine::Handle<RectTransform>& captionRect,
                engine::Handle<engine::ui::Text>& caption, engine::Handle<engine::ui::Text>& value,
                engine::Handle<engine::ui::CanvasGroup>& group, int valueSize) {
  // The caption's rectangle and the value's group are handed back separately because
  // PlayShowAnimation slides the one and fades the other.
  RectTransform* c = ui::Node(parent, std::string(name) + "Label", {0.5f, 0.5f}, {0, y}, {800, 100});
  caption = ui::AddLabel(c, 64, ui::WHITE, true);
  caption->SetShadow(true, {0.12f, 0.17f, 0.27f, 0.6f}, {0, -4});
  captionRect = c;
  RectTransform* v = ui::Node(parent, std::string(name) + "Value", {0.5f, 0.5f}, {0, y - 130}, {800, 170});
  group = v->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  value = ui::AddLabel(v, valueSize, ui::WHITE, true);
  value->SetOutline(true, ui::INK, 5);
}

}  // namespace

void GameOver::Init() {
  SetSafeAreaEnabled(true);
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  interstitialAttempts = 0;
  interstitialsShown = 0;
  // The footer is the last part built, so its presence means that the rest is there too.
  if (footerMenu) return;
  engine::Transform* a = area->transform();
  titleText = ui::Label(a, "Title", {0.5f, 0.5f}, {0, 650}, {820, 130}, 96, ui::WHITE, true);
  titleText->SetOutline(true, ui::INK, 6);
  // Below the title and clear of the counters in the corner. The board holds what the run paid
  // too, so the goal card under it never covers the coins.
  RectTransform* board = ui::Node(a, "ScoreBoard", {0.5f, 0.5f}, {0, 225}, {760, 750});
  // The board reaches from 600 down to -150 (centre 225, half of 750 each way). The coins line at
  // -95, 90 high, ends at -140 and stays inside; the goal card starts at -200, 50 below the board.
  ui::AddImage(board, "ui/panel/dark", {1, 1, 1, 0.75f})->SetRaycastTarget(false);
  ScoreBlock(a, "Score", 450, scoreLabelRectTransform, scoreLabel, scoreText, scoreTextCanvasGroup, 170);
  ScoreBlock(a, "BestScore", 185, bestScoreLabelRectTransform, bestScoreLabel, bestScoreText,
             bestScoreTextCanvasGroup, 120);
  coinsEarnedText = ui::Label(a, "CoinsEarned", {0.5f, 0.5f}, {0, -95}, {700, 90}, 64, {1.0f, 0.85f, 0.2f, 1.0f}, true);
  coinsEarnedText->SetOutline(true, ui::INK, 5);
  coinsEarnedText->gameObject()->SetActive(false);
  newBestText = ui::Label(a, "NewBest", {0.5f, 0.5f}, {0, NEW_BEST_Y}, {800, 100}, 76, {1.0f, 0.55f, 0.15f, 1.0f}, true);
  newBestText->SetOutline(true, ui::INK, 5);
  newBestText->gameObject()->SetActive(false);
  dailyDateText = ui::Label(a, "DailyDate", {0.5f, 0.5f}, {0, 555}, {740, 70}, 46, {1.0f, 0.9f, 0.55f, 1.0f}, true);
  dailyDateText->SetOutline(true, ui::INK, 4);
  dailyDateText->gameObject()->SetActive(false);

  RectTransform* counters = ui::Node(a, "CurrencyDisplay", {1, 1}, {0, 0}, {0, 0});
  counters->SetPivot({1, 1});
  currencyDisplay = counters->gameObject()->AddComponent<CurrencyCounters>();
  currencyDisplay->Build();

  // Back to the menu (the footer's play button retries).
  engine::ui::Button* home = ui::MakeButton(a, "MenuButton", "ui/button/round", {0, 1}, {100, -100}, {150, 150},
                                            [this] { OnMenuButtonClick(); });
  ui::AddIcon(home, "icon/back", {84, 84}, {0, 4});

  // Between the board and the footer, its ribbon clear of the board and its rows of the play button.
  RectTransform* goals = ui::Node(a, "GameOverGoalCompleteWidget", {0.5f, 0.5f}, {0, -350}, {960, 300});
  goalCompleteWidget = goals->gameObject()->AddComponent<GameOverGoalCompleteWidget>();
  goalCompleteWidget->Build();
  goalCompleteWidget->coinTarget = [this]() -> const RectTransform* {
    return currencyDisplay ? currencyDisplay->GetSoftCurrencyIcon() : nullptr;
  };
  goals->gameObject()->SetActive(false);

  RectTransform* bar = ui::Node(a, "FooterMenu", {0.5f, 0}, {0, 330}, {1040, 240});
  footerMenu = bar->gameObject()->AddComponent<FooterMenu>();
  // The handlers are matched by position (onPlay, onStore, onCurrency) and share one type, so a
  // swapped pair would still compile.
  footerMenu->Build({[this] { OnRetryButtonClick(); }, [this] { OnStoreButtonClick(); },
                     [this] { OnCurrencyButtonClick(); }});
}

void GameOver::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(parameters);
  // Right to left, the counters and the menu button trade corners.
  ui::MirrorForLanguage(this, {"CurrencyDisplay", "MenuButton"});
  // Relies on Init having built SafeArea and MenuButton under these names; the icon alone may be
  // missing.
  if (engine::Transform* arrow = transform()->Find("SafeArea")->Find("MenuButton")->Find("Icon")) {
    ui::MirrorForLanguage(arrow->gameObject()->GetComponent<RectTransform>(), true);  // points out of the screen
  }
  if (bestScoreLabel) bestScoreLabel->SetText(ui::UpperText("common.best"));
  if (scoreLabel) scoreLabel->SetText(ui::UpperText("common.score"));
  if (titleText) titleText->SetText(ui::UpperText("gameover.title"));
  // A GameOverParameter comes with a new result. A show without one, such as the return from a
  // bonus video, keeps the coins line and the new best message as they are.
  const bool freshRun = std::dynamic_pointer_cast<GameOverParameter>(parameters) != nullptr;
  if (freshRun) {
    if (engine::ui::Text* t = coinsEarnedText.Get()) t->gameObject()->SetActive(false);
    if (engine::ui::Text* t = newBestText.Get()) t->gameObject()->SetActive(false);
  }
  if (GameOverGoalCompleteWidget* goals = goalCompleteWidget.Get()) goals->InstantHide();
  if (convertScoreToCurrency) {
    // Cleared before paying, so that showing the screen again does not pay the same run twice. The
    // payment follows the hiding of the coins line above, which would otherwise wipe out the line
    // it has just turned on.
    convertScoreToCurrency = false;
    ConvertScoreToCurrency();
  }
  std::shared_ptr<GameOverParameter> p = std::dynamic_pointer_cast<GameOverParameter>(parameters);
  if (!p) p = lastShowParameters;
  if (p) {
    lastShowParameters = p;
    if (scoreText) scoreText->SetText("0");
    if (bestScoreText) bestScoreText->SetText("0");
    score = p->GetScore();
    bestScore = p->GetBestScore();
    // Zero stands for an ordinary run. For such a run 42 points with a best of 42 is a new best,
    // while 0 with a best of 0 is not; a daily run brings its own answer.
    dailyDay = p->GetDailyDay();
    // The best this run set (the stored best is already this score); a daily run beat the day's.
    if (freshRun) newBest = dailyDay != 0 ? p->BeatDailyBest() : score > 0 && score >= bestScore;
  }
  if (dailyDay != 0 && bestScoreLabel) bestScoreLabel->SetText(ui::UpperText("gameover.daily-best"));
  if (engine::ui::Text* t = dailyDateText.Get()) {
    t->gameObject()->SetActive(dailyDay != 0);
    if (dailyDay != 0) t->SetText(LocalizationManager::GetText("gameover.daily-date", engine::NumberFormat::Isolate(DailyChallenge::FormatDate(dailyDay))));
  }
  if (footerMenu) {
    footerMenu->Show(ScreenServices::IsVideoAdReady() && AdvertisementBonusManager::IsCurrencyBonusAvailable());
  }
  PlayShowAnimation();
  // The wallet is read after the payment above, so the counter starts from a balance that includes
  // it.
  if (currencyDisplay) currencyDisplay->Show(WalletManager::GetSoftCurrency(), WalletManager::GetHardCurrency());
  ScreenServices::ShowBanner();
}

void GameOver::ConvertScoreToCurrency() {
  auto p = std::dynamic_pointer_cast<GameOverParameter>(GetParameters());
  const int amount = p ? p->GetScore() : 0;
  if (amount < 1) return;
  if (FloatingTextManager* texts = FloatingTextManager::GetInstance()) {
    texts->ShowInsideCanvas(engine::NumberFormat::Signed(amount), gameObject()->GetComponent<RectTransform>(),
                            {1.0f, 0.92f, 0.016f, 1.0f}, FloatingTextManager::FontSize::LARGE,
                            FloatingTextManager::AnimationType::MOVE_UP);
  }
  // The coins are credited before they fly, so the balance does not depend on the animation.
  WalletManager::AddSoftCurrency(amount);
  if (engine::ui::Text* t = coinsEarnedText.Get()) {
    t->SetText(LocalizationManager::GetText("gameover.coins", engine::NumberFormat::IsolatedSigned(amount)));
    t->gameObject()->SetActive(true);
    Tween::Cancel(t->gameObject());
    Tween::Scale(t->gameObject(), 1.0f, 0.4f).SetFrom(engine::Vector2{0.3f, 0.3f}).SetEase(engine::Ease::OutBack);
  }
  ScreenServices::PlaySoftCurrency(scoreText ? scoreText->rectTransform() : nullptr,
                                   currencyDisplay ? currencyDisplay->GetSoftCurrencyIcon() : nullptr, amount);
}

void GameOver::PlayShowAnimation() {
  RectTransform* best = bestScoreLabelRectTransform.Get();
  RectTransform* scoreCaption = scoreLabelRectTransform.Get();
  if (best) {
    // A slide from an earlier show may still be running. The two captions come in from opposite
    // sides, best from -640 and score from 640, and both end at 0.
    Tween::Cancel(best->gameObject());
    Tween::MoveLocalX(best->gameObject(), 0.0f, 0.35f).SetFrom(-640.0f).SetEase(engine::Ease::OutQuad);
  }
  if (scoreCaption) {
    Tween::Cancel(scoreCaption->gameObject());
    Tween::MoveLocalX(scoreCaption->gameObject(), 0.0f, 0.35f).SetFrom(640.0f).SetEase(engine::Ease::OutQuad);
  }
  if (engine::ui::CanvasGroup* g = bestScoreTextCanvasGroup.Get()) {
    g->SetAlpha(0.0f);
    Tween::Alpha(g, 1.0f, 0.3f).SetFrom(0.0f).SetEase(engine::Ease::OutQuad);
  }
  if (engine::ui::CanvasGroup* g = scoreTextCanvasGroup.Get()) {
    g->SetAlpha(0.0f);
    // The count hangs on this fade alone, so it starts once although two values fade in. Without
    // the group it starts straight away, and the rest of the chain still runs.
    Tween::Alpha(g, 1.0f, 0.3f).SetFrom(0.0f).SetEase(engine::Ease::OutQuad).SetOnComplete([this] { CountUp(); });
  } else {
    CountUp();
  }
}

void GameOver::CountUp() {
  if (!IsVisible()) return;
  engine::ui::Text* s = scoreText.Get();
  engine::ui::Text* b = bestScoreText.Get();
  if (!s || !b) return;
  Tween::Cancel(s->gameObject());
  Tween::Cancel(b->gameObject());
  engine::Handle<engine::ui::Text> sh(s), bh(b);
  // Both counts last 1 second whatever their targets, so 15 and 1500 finish together. The cast
  // drops the fraction on the way: 14.9 shows as 14.
  Tween::Value(s->gameObject(), 0.0f, static_cast<float>(score), 1.0f)
      .SetEase(engine::Ease::OutQuad)
      .SetOnUpdate([sh](float v) {
        if (engine::ui::Text* t = sh.Get()) t->SetText(engine::NumberFormat::Integer(static_cast<int>(v)));
      });
  engine::Handle<GameOver> self(this);
  // The chain goes on from this tween alone, so OnCountUpComplete runs once per count.
  Tween::Value(b->gameObject(), 0.0f, static_cast<float>(bestScore), 1.0f)
      .SetEase(engine::Ease::OutQuad)
      .SetOnUpdate([bh](float v) {
        if (engine::ui::Text* t = bh.Get()) t->SetText(engine::NumberFormat::Integer(static_cast<int>(v)));
      })
      .SetOnComplete([self] {
        if (GameOver* screen = self.Get(); screen && screen->IsVisible()) screen->OnCountUpComplete();
      });
}

void GameOver::OnCountUpComplete() {
  if (newBest) CelebrateNewBest();
  // A request that fails falls back to the rating popup through OnReviewFail. The handle covers an
  // answer that comes after the screen is gone.
  if (ScreenServices::IsReadyToRate()) {
    engine::Handle<GameOver> self(this);
    ScreenServices::RequestReview([self](bool success) {
      GameOver* screen = self.Get();
      if (!screen) return;
      if (success) {
        screen->OnReviewComplete();
      } else {
        screen->OnReviewFail();
      }
    });
  }
  const ScreenServices& services = ScreenServices::Get();
  if (services.hasUnclaimedGoals && services.showUnclaimedGoals && services.hasUnclaimedGoals()) {
    services.showUnclaimedGoals();
  }
}

void GameOver::ShowGoalsPanel() {
  if (GameOverGoalCompleteWidget* goals = goalCompleteWidget.Get()) goals->Show();
}

void GameOver::CelebrateNewBest() {
  engine::ui::Text* t = newBestText.Get();
  if (!t) return;
  t->SetText(ui::UpperText(dailyDay != 0 ? "gameover.daily-new-best" : "gameover.new-best"));
  t->gameObject()->SetActive(true);
  Tween::Cancel(t->gameObject());
  t->transform()->SetLocalScale(1.0f);
  // Pops past full size to 1.15, then swings between 1.15 and 1 until the tween is cancelled.
  Tween::Scale(t->gameObject(), 1.15f, 0.45f).SetFrom(engine::Vector2{0.2f, 0.2f}).SetEase(engine::Ease::OutBack)
      .SetOnComplete([h = engine::Handle<engine::ui::Text>(t)] {
        if (engine::ui::Text* label = h.Get()) {
          Tween::Scale(label->gameObject(), 1.0f, 0.6f).SetEase(engine::Ease::InOutQuad).SetLoopPingPong();
        }
      });
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPurchase();
  // A burst of stars from the word, each flying out and fading.
  auto* from = t->gameObject()->GetComponent<RectTransform>();
  constexpr int kStars = 12;
  for (int i = 0; i < kStars; ++i) {
    // Stars are siblings of the word, not children, so its pulsing scale does not bend their
    // flight.
    RectTransform* star =
        ui::Node(from->transform()->parent(), "NewBestStar", {0.5f, 0.5f}, from->anchoredPosition(), {56, 56});
    ui::AddImage(star, "icon/star")->SetRaycastTarget(false);
    // Twelve stars stand 30 degrees apart on an ellipse wider than it is high: star 0 ends 380 to
    // the right, star 3 at 90 degrees ends 220 above.
    const float angle = static_cast<float>(i) * 6.2831853f / kStars;
    const engine::Vector2 to = from->anchoredPosition() + engine::Vector2{std::cos(angle) * 380.0f, std::sin(angle) * 220.0f};
    engine::GameObject* o = star->gameObject();
    Tween::MoveLocal(o, {to.x, to.y}, 0.9f).SetEase(engine::Ease::OutQuad);
    Tween::Alpha(o, 0.0f, 0.9f).SetFrom(1.0f).SetEase(engine::Ease::InQuad).SetOnComplete(
        [h = engine::Handle<engine::GameObject>(o)] {
          if (engine::GameObject* g = h.Get()) engine::Destroy(g);
        });
  }
}

// Under the board while the space there is free; while the run's goal card takes it, the new best
// takes the place of the board's BEST caption (the moment names the value under it), still, in the
// room between the two values.
void GameOver::PlaceNewBest() {
  engine::ui::Text* t = newBestText.Get();
  engine::ui::Text* caption = bestScoreLabel.Get();
  if (!t || !caption) return;
  const GameOverGoalCompleteWidget* goals = goalCompleteWidget.Get();
  // A hidden message counts as off the board, so a new run that hides it also brings the BEST
  // caption back at the next Update.
  const bool onBoard = t->gameObject()->activeSelf() && goals && goals->IsVisible();
  // Called from Update, so the layout is touched only when the state flips.
  if (onBoard == newBestOnBoard) return;
  newBestOnBoard = onBoard;
  caption->SetEnabled(!onBoard);
  RectTransform* r = t->rectTransform();
  if (onBoard) {
    // Ends the pulse, which would carry on in the narrow room between the values; it is not
    // started again on the way back.
    Tween::Cancel(t->gameObject());
    t->transform()->SetLocalScale(1.0f);
    r->SetAnchoredPosition({0, NEW_BEST_ON_BOARD_Y});
    r->SetSizeDelta({760, 90});
  } else {
    r->SetAnchoredPosition({0, NEW_BEST_Y});
    r->SetSizeDelta({800, 100});
  }
}

void GameOver::OnReviewFail() { UIManager::Show(ScreenNames::RATE_POPUP); }

void GameOver::Hide() {
  UIScreen::Hide();
  if (RectTransform* r = bestScoreLabelRectTransform.Get()) Tween::Cancel(r->gameObject());
  if (RectTransform* r = scoreLabelRectTransform.Get()) Tween::Cancel(r->gameObject());
  if (engine::ui::Text* t = scoreText.Get()) Tween::Cancel(t->gameObject());
  if (engine::ui::Text* t = bestScoreText.Get()) Tween::Cancel(t->gameObject());
}

void GameOver::Update() {
  UIScreen::Update();
  PlaceNewBest();
  // An ad that never opened (the network had none to show after all) holds nobody.
  if (runWaitsForAd && !adOpened && (untilAdGivenUp -= engine::Time::unscaledDeltaTime()) <= 0.0f) {
    // Lowered before the run starts: should the ad close late after all, OnInterstitialClosed sees
    // the flag down and does not start a second run.
    runWaitsForAd = false;
    ScreenServices::PlayGame();
  }
  // Unscaled time, so the check goes on while the game is paused. Twice a second is enough to
  // notice a video that has loaded.
  untilFooterCheck -= engine::Time::unscaledDeltaTime();
  if (untilFooterCheck > 0.0f || !footerMenu) return;
  untilFooterCheck = 0.5f;
  footerMenu->Refresh(ScreenServices::IsVideoAdReady() && AdvertisementBonusManager::IsCurrencyBonusAvailable());
}

// Back goes to the menu, as the arrow does; the quit question is asked from the menu only.
void GameOver::OnBackButtonClick(bool /*deviceButton*/) {
  // While an ad is awaited, leaving for the menu would let the run start behind it once the ad
  // closes.
  if (!ui::IsTopBackScreen(this) || runWaitsForAd) return;
  OnMenuButtonClick();
}

void GameOver::OnRetryButtonClick() {
  // A full-screen ad is up: its close starts the run.
  if (runWaitsForAd) return;
  ScreenServices::OnRetry();
  // The ad holds the game: the run (and its countdown) starts only once the ad has closed, never
  // behind it.
  if (DecideInterstitial()) {
    runWaitsForAd = true;
    adOpened = false;
    untilAdGivenUp = 2.0f;
    return;
  }
  ScreenServices::PlayGame();
}

bool GameOver::DecideInterstitial() {
  if (!ScreenServices::IsInterstitialReady()) return false;
  const int shown = interstitialsShown;
  // Attempts count only when an ad was ready, so a retry without one uses up no place in the
  // block.
  interstitialAttempts += 1;
  const float draw = ScreenServices::InterstitialDraw();
  const bool byChance = draw <= static_cast<float>(InterstitialDisplayChance);
  // Forces an ad once the attempts left after this one are fewer than the ads still owed. With a
  // block of 5 and a maximum of 2, and none shown, attempt 4 is forced (1 < 2), and then attempt 5
  // (0 < 1).
  const bool forced = InterstitialBlockSize - interstitialAttempts < MaximumInterstitialPerBlock - shown;
  if (byChance || forced) {
    interstitialsShown += 1;
    engine::Handle<GameOver> self(this);
    ScreenServices::ShowInterstitial(
        [self] {
          if (GameOver* s = self.Get()) s->OnInterstitialOpened();
        },
        [self] {
          if (GameOver* s = self.Get()) s->OnInterstitialClosed();
        });
  }
  if (interstitialAttempts == InterstitialBlockSize) {
    interstitialAttempts = 0;
    interstitialsShown = 0;
  }
  return byChance || forced;
}

void GameOver::OnInterstitialOpened() {
  adOpened = true;
  // The ad's close lifts only the pause the ad itself made, never one the player asked for.
  if (PauseManager::IsPaused()) return;
  PauseManager::Pause();
  // Read back rather than assumed, so the close lifts a pause only if one really took hold.
  adPaused = PauseManager::IsPaused();
}

void GameOver::OnInterstitialClosed() {
  // The pause goes first, so the run below does not start frozen. If Update has already given up
  // waiting, lifting the pause is all that is left to do.
  if (adPaused) PauseManager::Unpause();
  adPaused = false;
  if (!runWaitsForAd) return;
  runWaitsForAd = false;
  ScreenServices::PlayGame();
}

void GameOver::OnMenuButtonClick() { UIManager::Show(ScreenNames::MENU); }

void GameOver::OnStoreButtonClick() {
  UIManager::Show(ScreenNames::STORE_POPUP);
  ScreenServices::OnOpenStore(ScreenNames::GAME_OVER);
}

void GameOver::OnCurrencyButtonClick() {
  if (!ScreenServices::IsVideoAdReady()) return;
  engine::Handle<GameOver> self(this);
  ScreenServices::ShowVideoAd([self](bool rewarded) {
    if (GameOver* s = self.Get()) s->OnVideoComplete(rewarded);
  });
}

void GameOver::OnVideoComplete(bool rewarded) {
  // Paid before the screen is shown again, so its counter reads the new balance. The show carries
  // no parameter, so the last result returns, rewarded or not.
  if (rewarded) FooterMenu::PayVideoBonus(footerMenu.Get(), currencyDisplay.Get());
  UIManager::Show(ScreenNames::GAME_OVER);
}

}  // namespace tarvik
