#include "services/AdMobInterstitialAdvertisementHandler.h"

#include "engine/Log.h"

namespace tarvik {

using engine::platform::InterstitialAd;

AdMobInterstitialAdvertisementHandler::AdMobInterstitialAdvertisementHandler(std::string interstitialAdId)
    : interstitialAdId(std::move(interstitialAdId)) {}

AdMobInterstitialAdvertisementHandler::~AdMobInterstitialAdvertisementHandler() { DestroyInterstitialAd(); }

void AdMobInterstitialAdvertisementHandler::Init() {
  adRequest = engine::platform::AdRequest{};
  CreateInterstitialAd();
}

void AdMobInterstitialAdvertisementHandler::CreateInterstitialAd() {
  if (interstitialAd) {
    engine::Log::Warning(
        "[ADManager]: {CreateInterstitialAd} Tentando criar um objeto do tipo InterstitialAd quando a instância atual NÃO é "
        "nula. Cuidado! Isso pode gerar um memory leak. Utilize o método \"DestroyInterstitialAd();\" para destruir a "
        "instância atual, antes de tentar criar uma nova instância.");
    return;
  }
  interstitialAd = std::make_unique<InterstitialAd>(interstitialAdId);
  ++createdCount;
  // These run on the SDK's thread: they only raise flags for the main loop.
  interstitialAd->OnAdLoaded([] {});
  interstitialAd->OnAdFailedToLoad([](const std::string&) {});
  interstitialAd->OnAdOpening([this] { NotifyInterstitialOpenedObservers(); });
  interstitialAd->OnAdClosed([this] { closedPending = true; });
  interstitialAd->OnAdLeavingApplication([this] { NotifyInterstitialLeavingApplicationObservers(); });
  interstitialAd->LoadAd(adRequest);
}

void AdMobInterstitialAdvertisementHandler::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

bool AdMobInterstitialAdvertisementHandler::IsInterstitialReady() { return interstitialAd && interstitialAd->IsLoaded(); }

void AdMobInterstitialAdvertisementHandler::ShowInterstitial() {
  if (interstitialAd) interstitialAd->Show();
}

void AdMobInterstitialAdvertisementHandler::UpdateHandler() {
  // The ad object belongs to the main loop, so the closed one is replaced here rather than on the
  // SDK's thread; the next one is loading before anyone hears of the close.
  if (closedPending.exchange(false)) {
    DestroyInterstitialAd();
    CreateInterstitialAd();
    NotifyInterstitialClosedObservers();
  }
  InterstitialAdvertisementHandler::UpdateHandler();
}

}  // namespace tarvik
