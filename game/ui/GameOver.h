#pragma once
// The end of a survival run: the score turned into coins, the best score, the footer with retry,
// the interstitial decision on retry and the review request after the count-up.
#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CurrencyCounters.h"
#include "ui/FooterMenu.h"
#include "ui/GameOverParameter.h"

namespace tarvik {

class GameOverGoalCompleteWidget;

class GameOver : public Com::Quenlow::UI::UIScreen {
 public:
  static constexpr int InterstitialBlockSize = 5;
  static constexpr int MaximumInterstitialPerBlock = 2;
  static constexpr int InterstitialDisplayChance = 60;

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;
  // Twice a second: the bonus button follows a video that finished loading, or the bonus's wait.
  void Update() override;

  void EnableScoreToCurrencyConversion() { convertScoreToCurrency = true; }
  CurrencyCounters* GetCurrencyDisplay() const { return currencyDisplay.Get(); }
  // The panel that pays the run's completed goals (after the score has counted up).
  void ShowGoalsPanel();
  GameOverGoalCompleteWidget* GetGoalCompleteWidget() const { return goalCompleteWidget.Get(); }
  FooterMenu* GetFooterMenu() const { return footerMenu.Get(); }

  void OnRetryButtonClick();
  void OnMenuButtonClick();
  void OnStoreButtonClick();
  void OnCurrencyButtonClick();
  void OnVideoComplete(bool rewarded);
  void OnReviewComplete() {}
  void OnReviewFail();
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialLeavingApplication() {}

  int GetInterstitialAttempts() const { return interstitialAttempts; }
  int GetInterstitialsShown() const { return interstitialsShown; }
  int GetDisplayedScore() const { return score; }
  int GetDisplayedBestScore() const { return bestScore; }

  engine::Handle<engine::ui::RectTransform> bestScoreLabelRectTransform, scoreLabelRectTransform;
  engine::Handle<engine::ui::Text> bestScoreLabel, scoreLabel, scoreText, bestScoreText;
  engine::Handle<engine::ui::CanvasGroup> scoreTextCanvasGroup, bestScoreTextCanvasGroup;
  // The screen's title, the coins this run earned ("+N coins") and the new-best moment.
  engine::Handle<engine::ui::Text> titleText, coinsEarnedText, newBestText;
  // A daily challenge's run: "Daily challenge · <date>" under the title (hidden otherwise).
  engine::Handle<engine::ui::Text> dailyDateText;
  // The day of the run on view (0: a survival run).
  uint32_t GetDisplayedDailyDay() const { return dailyDay; }

 private:
  void ConvertScoreToCurrency();
  void PlayShowAnimation();
  void CountUp();
  void OnCountUpComplete();
  // A new best: its word pulses, stars burst from it and a sound plays.
  void CelebrateNewBest();
  // Where the new-best word shows: under the board, or on it while the goal card is up.
  void PlaceNewBest();
  static constexpr float NEW_BEST_Y = -265.0f;
  // Halfway between the score's value and the best's, on the board.
  static constexpr float NEW_BEST_ON_BOARD_Y = 187.5f;
  bool newBestOnBoard = false;
  // Whether an interstitial was shown.
  bool DecideInterstitial();

  engine::Handle<CurrencyCounters> currencyDisplay;
  engine::Handle<GameOverGoalCompleteWidget> goalCompleteWidget;
  engine::Handle<FooterMenu> footerMenu;
  float untilFooterCheck = 0.0f;
  std::shared_ptr<GameOverParameter> lastShowParameters;
  int score = 0;
  int bestScore = 0;
  bool convertScoreToCurrency = false;
  int interstitialAttempts = 0;
  int interstitialsShown = 0;
  bool newBest = false;
  uint32_t dailyDay = 0;
  bool runWaitsForAd = false;
  bool adPaused = false;
  bool adOpened = false;
  float untilAdGivenUp = 0.0f;
};

}  // namespace tarvik
