#include "ui/ScreenServices.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "core/LifecycleServices.h"
#include "core/ReviveManager.h"
#include "modes/GameMode.h"
#include "engine/Random.h"
#include "engine/platform/Device.h"

namespace tarvik {

namespace {

// The sides that exist today: the game manager and its modes, the continue flag, and the ad
// readiness the lifecycle already asks for.
ScreenServices Defaults() {
  ScreenServices s;
  s.playGame = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->PlayGame();
  };
  s.onContinue = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->OnContinue();
  };
  s.onGamePlayComplete = [](bool victory) {
    if (GameManager* gm = GameManager::GetInstance()) gm->OnGamePlayComplete(victory);
  };
  s.selectSurvivalGameMode = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->SelectSurvivalGameMode();
  };
  s.selectCampaignGameMode = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->SelectCampaignGameMode();
  };
  s.isPlaying = [] {
    GameManager* gm = GameManager::GetInstance();
    return gm && gm->IsPlaying();
  };
  s.onRevive = [] { ReviveManager::OnRevive(); };
  s.isCampaignMode = [](const GameMode* mode) { return mode->GetGameModeType() == GameModeType::CAMPAIGN; };
  s.gameModeTimer = [](GameMode* mode) { return mode->GetTimer(); };
  s.isVideoAdReady = [] {
    const auto& ready = LifecycleServices::Get().isVideoAdReady;
    return ready && ready();
  };
  return s;
}

}  // namespace

ScreenServices& ScreenServices::Get() {
  static ScreenServices services = Defaults();
  return services;
}

void ScreenServices::Reset() { Get() = Defaults(); }

void ScreenServices::PlayGame() {
  if (Get().playGame) Get().playGame();
}
void ScreenServices::OnContinue() {
  if (Get().onContinue) Get().onContinue();
}
void ScreenServices::OnGamePlayComplete(bool victory) {
  if (Get().onGamePlayComplete) Get().onGamePlayComplete(victory);
}
void ScreenServices::OnRevive() {
  if (Get().onRevive) Get().onRevive();
}
bool ScreenServices::IsPlaying() { return Get().isPlaying && Get().isPlaying(); }
bool ScreenServices::IsCampaignMode(const GameMode* mode) {
  return mode && Get().isCampaignMode && Get().isCampaignMode(mode);
}
Timer* ScreenServices::GameModeTimer(GameMode* mode) {
  return mode && Get().gameModeTimer ? Get().gameModeTimer(mode) : nullptr;
}
bool ScreenServices::IsVideoAdReady() { return Get().isVideoAdReady && Get().isVideoAdReady(); }
void ScreenServices::ShowVideoAd(std::function<void(bool)> onComplete) {
  if (Get().showVideoAd) {
    Get().showVideoAd(std::move(onComplete));
  } else if (onComplete) {
    onComplete(false);
  }
}
bool ScreenServices::IsInterstitialReady() { return Get().isInterstitialReady && Get().isInterstitialReady(); }
void ScreenServices::ShowInterstitial(std::function<void()> opened, std::function<void()> closed) {
  if (Get().showInterstitial) Get().showInterstitial(std::move(opened), std::move(closed));
}
void ScreenServices::ShowBanner() {
  if (Get().showBanner) Get().showBanner();
}
bool ScreenServices::IsReadyToRate() { return Get().isReadyToRate && Get().isReadyToRate(); }
void ScreenServices::RequestReview(std::function<void(bool)> onComplete) {
  if (Get().requestReview) Get().requestReview(std::move(onComplete));
}
bool ScreenServices::IsSocialSupported() { return Get().isSocialSupported && Get().isSocialSupported(); }
std::string ScreenServices::SocialPlatformName() {
  return Get().socialPlatformName ? Get().socialPlatformName() : std::string("Google Play Games");
}
void ScreenServices::LoginAsync(std::function<void(LoginOutcome)> onComplete) {
  if (Get().loginAsync) {
    Get().loginAsync(std::move(onComplete));
  } else if (onComplete) {
    onComplete(LoginOutcome::UNAVAILABLE);
  }
}
void ScreenServices::OnOpenStore(const std::string& screenName) {
  if (Get().onOpenStore) Get().onOpenStore(screenName);
}
void ScreenServices::OnRetry() {
  if (Get().onRetry) Get().onRetry();
}
void ScreenServices::ShowCurrencyConversion(int hardCurrency) {
  if (Get().showCurrencyConversion) {
    Get().showCurrencyConversion(hardCurrency);
  } else {
    Com::Quenlow::UI::UIManager::Show("ConvertCurrencyPopup");
  }
}
void ScreenServices::PlaySoftCurrency(const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target,
                                      int amount) {
  if (Get().playSoftCurrency) Get().playSoftCurrency(origin, target, amount);
}
float ScreenServices::InterstitialDraw() {
  if (Get().interstitialDraw) return Get().interstitialDraw();
  // Its own source, so whether an ad shows never shifts the game's draws.
  static engine::Random source(0xAD5u);
  return source.Range(0.0f, 100.0f);
}
void ScreenServices::Quit() {
  if (Get().quit) {
    Get().quit();
  } else {
    engine::Device::Quit();
  }
}

}  // namespace tarvik
