#pragma once
// What the screens ask of the run's lifecycle and of the device services (ads, review prompts,
// the social platform, analytics, goals). The defaults call the game manager and the services the
// game links; tests replace entries to script a phone's answers. An entry left empty gives the
// neutral answer a phone without that service would give (no video or interstitial ready, nothing
// to review, no goals), so a screen never fails on a missing side.
#include <functional>
#include <string>

#include "items/PowerUpType.h"

namespace engine::ui {
class RectTransform;
}

namespace tarvik {

class GameMode;
class Timer;

struct ScreenServices {
  enum class LoginOutcome { COMPLETE, FAIL, UNAVAILABLE };

  // The run (game manager).
  std::function<void()> playGame;
  std::function<void()> onContinue;
  std::function<void(bool victory)> onGamePlayComplete;
  // Ends the run as a lost one (scored, coins paid, no continue offered): leaving from the pause.
  std::function<void()> endRun;
  std::function<void()> selectSurvivalGameMode;
  std::function<void()> selectDailyGameMode;
  std::function<void()> selectCampaignGameMode;
  std::function<bool()> isPlaying;
  // Uses up the run's one continue.
  std::function<void()> onRevive;
  // The mode the in-game screen was shown for: campaign or not, and its run timer.
  std::function<bool(const GameMode*)> isCampaignMode;
  std::function<Timer*(GameMode*)> gameModeTimer;

  // Hands a stored power-up's effect to the aircraft; false when there is no aircraft to take it.
  std::function<bool(PowerUpType)> applyPowerUp;

  // Goals: the panel of the run's goals (before the countdown, in the pause popup) and the claim
  // panel of completed ones on the game-over screen.
  std::function<bool()> hasActiveOrRecentGoals;
  std::function<void(std::function<void()> onClosed)> showGoalsPanel;
  std::function<bool()> hasUnclaimedGoals;
  std::function<void()> showUnclaimedGoals;

  // Advertising.
  std::function<bool()> isVideoAdReady;
  // Calls back once with whether the video was watched to the end.
  std::function<void(std::function<void(bool rewarded)>)> showVideoAd;
  std::function<bool()> isInterstitialReady;
  std::function<void(std::function<void()> opened, std::function<void()> closed)> showInterstitial;
  std::function<void()> showBanner;

  // Review prompts: ready, then a request that answers true on success.
  std::function<bool()> isReadyToRate;
  std::function<void(std::function<void(bool success)>)> requestReview;

  // Social platform.
  std::function<bool()> isSocialSupported;
  std::function<std::string()> socialPlatformName;
  std::function<void(std::function<void(LoginOutcome)>)> loginAsync;

  // Analytics.
  std::function<void(const std::string& screenName)> onOpenStore;
  std::function<void()> onRetry;

  // Opens the hard-to-soft currency conversion for a balance (the store's popup and its parameter).
  std::function<void(int hardCurrency)> showCurrencyConversion;
  // Soft-currency particles from one rectangle to another (a visual only).
  std::function<void(const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target, int amount)>
      playSoftCurrency;

  // The interstitial draw, 0 to 100 with both ends possible (tests fix it).
  std::function<float()> interstitialDraw;
  // Leaves the application (the exit popup's confirm).
  std::function<void()> quit;

  static ScreenServices& Get();
  // Back to the unwired state (tests).
  static void Reset();

  // Safe calls: the neutral answer when unwired.
  static void PlayGame();
  static void OnContinue();
  static void OnGamePlayComplete(bool victory);
  static void EndRun();
  static bool IsPlaying();
  static void OnRevive();
  static bool IsCampaignMode(const GameMode* mode);
  static Timer* GameModeTimer(GameMode* mode);
  static bool IsVideoAdReady();
  static void ShowVideoAd(std::function<void(bool)> onComplete);
  static bool IsInterstitialReady();
  static void ShowInterstitial(std::function<void()> opened, std::function<void()> closed);
  static void ShowBanner();
  static bool IsReadyToRate();
  static void RequestReview(std::function<void(bool)> onComplete);
  static bool IsSocialSupported();
  static std::string SocialPlatformName();
  static void LoginAsync(std::function<void(LoginOutcome)> onComplete);
  static void OnOpenStore(const std::string& screenName);
  static void OnRetry();
  static void ShowCurrencyConversion(int hardCurrency);
  static void PlaySoftCurrency(const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target,
                               int amount);
  static float InterstitialDraw();
  static void Quit();
};

}  // namespace tarvik
