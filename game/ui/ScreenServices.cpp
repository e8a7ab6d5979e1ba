/*
 * Routes what the screens ask for (starting and ending a run, ads, reviews, login, goals,
 * analytics) through one shared table of replaceable functions. Defaults fills the table with
 * lambdas that reach their manager only when called, so the table can exist before the managers
 * do. The static calls read the table through Get and, when an entry is empty, give a neutral
 * result or run a built-in action. Requests answered later (video, interstitial, review, login)
 * park the caller's callback in an observer from Await, which passes on a single final answer.
 */
#include "ui/ScreenServices.h"

#include <memory>
#include <utility>
#include <vector>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "core/LifecycleServices.h"
#include "core/ReviveManager.h"
#include "flight/Player.h"
#include "goals/GoalManager.h"
#include "items/CurrencyParticleObjectManager.h"
#include "items/PowerUpController.h"
#include "items/PowerUpEffectFactory.h"
#include "modes/GameMode.h"
#include "online/SocialLoginManager.h"
#include "online/SocialManager.h"
#include "ui/CurrencyConversionPopup.h"
#include "ui/ScreenNames.h"
#include "online/SocialPlatformExtension.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/IInterstitialAdvertisementObserver.h"
#include "services/IReviewObserver.h"
#include "services/IVideoAdvertisementObserver.h"
#include "services/RateManager.h"
#include "ui/GameOver.h"
#include "ui/InGame.h"
#include "engine/Random.h"
#include "engine/platform/Device.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

namespace {

// One answer awaited from a service that reports to observers: an observer made for the call and
// let go once answered (kept until the next call, so a service still walking its list never
// touches a freed one).
template <class T>
std::vector<std::unique_ptr<T>>& Waiting() {
  // Each T has its own list, which owns the observers: services get plain pointers, so an entry
  // must stay here until it has answered.
  static std::vector<std::unique_ptr<T>> waiting;
  return waiting;
}
template <class T>
T* Await() {
  auto& list = Waiting<T>();
  // Only answered entries are dropped, so a request still open survives a second one of the same
  // type. The pointer returned stays valid as the list grows, since the vector moves the
  // unique_ptrs and not the objects they own.
  std::erase_if(list, [](const std::unique_ptr<T>& w) { return w->answered; });
  list.push_back(std::make_unique<T>());
  return list.back().get();
}

struct VideoAnswer : IVideoAdvertisementObserver {
  bool answered = false;
  std::function<void(bool)> done;
  void OnVideoComplete(bool rewarded) override {
    if (answered) return;
    answered = true;
    // Leaves the service's list before the callback runs, so a callback that shows another video
    // does not find this observer still registered.
    ADManager::RemoveVideoAdObserver(this);
    // Moved into a local because the callback may ask for another video: that request's Await
    // erases answered entries, this one included, so no member may be read once the callback has
    // started.
    if (auto d = std::move(done)) d(rewarded);
  }
};

struct InterstitialAnswer : IInterstitialAdvertisementObserver {
  bool answered = false;
  std::function<void()> opened, closed;
  void OnInterstitialOpened() override {
    // Opening is not the final answer: the observer stays registered and unanswered until the
    // close arrives.
    if (opened) opened();
  }
  void OnInterstitialClosed() override {
    if (answered) return;
    answered = true;
    ADManager::RemoveInterstitialAdObserver(this);
    if (auto c = std::move(closed)) c();
  }
  void OnInterstitialLeavingApplication() override {}
};

// Folds the two review reports into one bool. Unlike the ad observers it has no Remove call,
// because requestReview hands it over with the request itself and registers nothing.
struct ReviewAnswer : Com::Quenlow::Rating::IReviewObserver {
  bool answered = false;
  std::function<void(bool)> done;
  void OnReviewComplete() override { Answer(true); }
  void OnReviewFail() override { Answer(false); }
  void Answer(bool success) {
    if (answered) return;
    answered = true;
    if (auto d = std::move(done)) d(success);
  }
};

struct LoginAnswer : ISocialLoginObserver {
  bool answered = false;
  std::function<void(ScreenServices::LoginOutcome)> done;
  void OnSocialLoginComplete() override { Answer(ScreenServices::LoginOutcome::COMPLETE); }
  void OnSocialLoginFail() override { Answer(ScreenServices::LoginOutcome::FAIL); }
  void OnSocialLoginUnavailable() override { Answer(ScreenServices::LoginOutcome::UNAVAILABLE); }
  void Answer(ScreenServices::LoginOutcome outcome) {
    if (answered) return;
    answered = true;
    SocialLoginManager::GetInstance()->RemoveObserver(this);
    if (auto d = std::move(done)) d(outcome);
  }
};

// The sides that exist today: the game manager and its modes, the continue flag, and the ad
// readiness the lifecycle already asks for.
ScreenServices Defaults() {
  // Three entries are left empty here: showCurrencyConversion, interstitialDraw and quit. Their
  // static calls hold the usual action as a fallback, so setting one of them overrides it.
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
  s.endRun = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->EndRun();
  };
  // The three mode choices, like applyPowerUp and the goals entries, have no static call. A caller
  // goes through Get and must check the entry itself, since calling an empty std::function throws.
  s.selectSurvivalGameMode = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->SelectSurvivalGameMode();
  };
  s.selectDailyGameMode = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->SelectDailyGameMode();
  };
  s.selectCampaignGameMode = [] {
    if (GameManager* gm = GameManager::GetInstance()) gm->SelectCampaignGameMode();
  };
  s.isPlaying = [] {
    GameManager* gm = GameManager::GetInstance();
    return gm && gm->IsPlaying();
  };
  s.onRevive = [] { ReviveManager::OnRevive(); };
  // Neither this entry nor gameModeTimer checks for null; the static calls IsCampaignMode and
  // GameModeTimer do that before getting here.
  s.isCampaignMode = [](const GameMode* mode) { return mode->GetGameModeType() == GameModeType::CAMPAIGN; };
  s.gameModeTimer = [](GameMode* mode) { return mode->GetTimer(); };
  s.isVideoAdReady = [] {
    const auto& ready = LifecycleServices::Get().isVideoAdReady;
    return ready && ready();
  };
  s.showVideoAd = [](std::function<void(bool)> done) {
    auto* answer = Await<VideoAnswer>();
    answer->done = std::move(done);
    // The callback is stored and the observer registered before the ad is shown, so an answer
    // given during ShowVideoAd itself is not lost.
    ADManager::RegisterVideoAdObserver(answer);
    ADManager::ShowVideoAd();
  };
  s.isInterstitialReady = [] { return ADManager::IsInterstitialReady(); };
  s.showInterstitial = [](std::function<void()> opened, std::function<void()> closed) {
    auto* answer = Await<InterstitialAnswer>();
    answer->opened = std::move(opened);
    answer->closed = std::move(closed);
    ADManager::RegisterInterstitialAdObserver(answer);
    ADManager::ShowInterstitial();
  };
  s.showBanner = [] { ADManager::ShowBanner(); };
  s.isReadyToRate = [] {
    auto* rate = Com::Quenlow::Rating::RateManager::GetInstance();
    return rate && rate->IsReadyToRate();
  };
  s.requestReview = [](std::function<void(bool)> done) {
    auto* rate = Com::Quenlow::Rating::RateManager::GetInstance();
    if (!rate) return;
    auto* answer = Await<ReviewAnswer>();
    answer->done = std::move(done);
    rate->RequestReview(answer, true);
  };
  s.isSocialSupported = [] { return SocialManager::IsSupported(); };
  // The account the desktop's stand-in really signs in with (a local profile), in the player's
  // language; a phone build names its platform (SocialPlatformExtension::GetName).
  s.socialPlatformName = [] { return LocalizationManager::GetText("social.desktop-platform"); };
  s.loginAsync = [](std::function<void(ScreenServices::LoginOutcome)> done) {
    SocialLoginManager* login = SocialLoginManager::GetInstance();
    auto* answer = Await<LoginAnswer>();
    answer->done = std::move(done);
    login->RegisterObserver(answer);
    login->LoginAsync();
  };
  s.onOpenStore = [](const std::string& screen) { AnalyticsManager::OnOpenStore(screen); };
  s.onRetry = [] { AnalyticsManager::OnRetry(); };
  s.applyPowerUp = [](PowerUpType type) {
    // The daily challenge flies the plain loadout: the inventory stays closed.
    GameManager* gm = GameManager::GetInstance();
    if (gm && gm->GetGameMode() && gm->GetGameMode()->GetGameModeType() == GameModeType::DAILY) return false;
    Player* player = Player::GetInstance();
    PowerUpController* controller = player ? player->GetPowerUpController() : nullptr;
    // Returns before an effect is built when the player or its controller is missing, so a true
    // result means ApplyPowerUp was reached.
    if (!controller) return false;
    controller->ApplyPowerUp(PowerUpEffectFactory::CreatePowerUpEffect(type));
    return true;
  };
  s.hasActiveOrRecentGoals = [] {
    GoalManager* goals = GoalManager::GetInstance();
    return goals && (goals->HasActiveGoals() || goals->HasRecentlyCompletedGoals());
  };
  s.showGoalsPanel = [](std::function<void()> onClosed) {
    // With no in-game screen there is no panel to close, so onClosed runs at once and whatever
    // waits on it can go on.
    if (InGame* screen = InGame::GetInstance()) {
      screen->ShowGoalsPanel(std::move(onClosed));
    } else if (onClosed) {
      onClosed();
    }
  };
  s.hasUnclaimedGoals = [] {
    GoalManager* goals = GoalManager::GetInstance();
    return goals && goals->HasUnclaimedGoals();
  };
  s.showUnclaimedGoals = [] {
    if (auto* screen = dynamic_cast<GameOver*>(Com::Quenlow::UI::UIManager::GetScreenByName("GameOver"))) {
      screen->ShowGoalsPanel();
    }
  };
  s.playSoftCurrency = [](const engine::ui::RectTransform* origin, const engine::ui::RectTransform* target, int amount) {
    if (auto* particles = CurrencyParticleObjectManager::GetInstance()) particles->PlaySoftCurrency(origin, target, amount);
  };
  return s;
}

}  // namespace

ScreenServices& ScreenServices::Get() {
  // Built on the first call and then kept for the rest of the program. Callers get the live table,
  // so a replaced entry takes effect on the next call.
  static ScreenServices services = Defaults();
  return services;
}

// Overwrites every entry, including those a test has emptied. Observers still waiting for an
// answer live in their own lists and are not dropped.
void ScreenServices::Reset() { Get() = Defaults(); }

// An empty entry makes the call a no-op; the other calls without a result do the same unless they
// have a fallback.
void ScreenServices::PlayGame() {
  if (Get().playGame) Get().playGame();
}
void ScreenServices::OnContinue() {
  if (Get().onContinue) Get().onContinue();
}
void ScreenServices::OnGamePlayComplete(bool victory) {
  if (Get().onGamePlayComplete) Get().onGamePlayComplete(victory);
}
void ScreenServices::EndRun() {
  if (Get().endRun) Get().endRun();
}
void ScreenServices::OnRevive() {
  if (Get().onRevive) Get().onRevive();
}
bool ScreenServices::IsPlaying() { return Get().isPlaying && Get().isPlaying(); }
bool ScreenServices::IsCampaignMode(const GameMode* mode) {
  return mode && Get().isCampaignMode && Get().isCampaignMode(mode);
}
Timer* ScreenServices::GameModeTimer(GameMode* mode) {
  // The && binds before the ?:, so a null mode and an empty entry both give nullptr; a caller has
  // to expect no timer.
  return mode && Get().gameModeTimer ? Get().gameModeTimer(mode) : nullptr;
}
bool ScreenServices::IsVideoAdReady() { return Get().isVideoAdReady && Get().isVideoAdReady(); }
void ScreenServices::ShowVideoAd(std::function<void(bool)> onComplete) {
  if (Get().showVideoAd) {
    Get().showVideoAd(std::move(onComplete));
  } else if (onComplete) {
    // Without an entry the caller still gets its answer, as a video not watched, so a screen
    // waiting on it does not hang.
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
    // A replacement receives every balance, as the ShouldOffer test belongs to the built-in popup
    // only.
    Get().showCurrencyConversion(hardCurrency);
  } else {
    if (!CurrencyConversionPopup::ShouldOffer(hardCurrency)) return;
    Com::Quenlow::UI::UIManager::Show(ScreenNames::CONVERT_CURRENCY_POPUP,
                                      std::make_shared<CurrencyConversionPopupParameter>(hardCurrency));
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
  // The source is static, so successive calls continue one sequence instead of starting again from
  // the seed.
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
