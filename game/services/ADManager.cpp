#include "services/ADManager.h"

#include "engine/platform/HouseAdNetwork.h"

namespace tarvik {

ADManager* ADManager::instance = nullptr;
std::unique_ptr<AdMobAdvertisementHandler> ADManager::adMobAdvertisementHandler;
std::unique_ptr<VideoNetworkAdvertisementHandler> ADManager::videoNetworkAdvertisementHandler;
std::array<IAdvertisementHandler*, 2> ADManager::advertisementHandlers{};
std::array<IVideoAdvertisementHandler*, 2> ADManager::videoAdvertisementHandlers{};

ADManager::ADManager() : engine::Behaviour(engine::kEngineUpdate) {}

ADManager::~ADManager() {
  if (instance == this) instance = nullptr;
}

void ADManager::Awake() {
  instance = this;
  adMobAppId = adMobAndroidAppId;
  adMobBannerAdsId = adMobAndroidBannerAdsId;
  adMobInterstitialAdsId = adMobAndroidInterstitialAdsId;
  adMobVideoAdsId = adMobAndroidVideoAdsId;
  videoNetworkGameId = videoNetworkAndroidGameId;
  // The handlers are the process's: a second scene keeps the ones already loading.
  if (adMobAdvertisementHandler) return;
  adMobAdvertisementHandler =
      std::make_unique<AdMobAdvertisementHandler>(adMobAppId, adMobBannerAdsId, adMobInterstitialAdsId, adMobVideoAdsId);
  adMobAdvertisementHandler->Init();
  videoNetworkAdvertisementHandler = std::make_unique<VideoNetworkAdvertisementHandler>(videoNetworkGameId, videoNetworkPlacementId);
  videoNetworkAdvertisementHandler->Init();
  advertisementHandlers = {static_cast<IInterstitialAdvertisementHandler*>(adMobAdvertisementHandler.get()),
                           videoNetworkAdvertisementHandler.get()};
  videoAdvertisementHandlers = {adMobAdvertisementHandler.get(), videoNetworkAdvertisementHandler.get()};
}

void ADManager::Update() { UpdateHandlers(); }

void ADManager::OnDestroy() {
  if (instance != this) return;
  // The networks' handlers are the SDK's and would outlive the scene as statics: their destructors
  // at exit would close an ad still on screen through a static already destroyed. They go with
  // the scene that made them.
  ResetForTests();
}

void ADManager::UpdateHandlers() {
  for (IAdvertisementHandler* handler : advertisementHandlers) {
    if (handler) handler->UpdateHandler();
  }
  // Observers told of a failed show are gone from every network, not only the one that failed.
  VideoAdvertisementHandler* networks[] = {adMobAdvertisementHandler ? &adMobAdvertisementHandler->GetVideoHandler() : nullptr,
                                           videoNetworkAdvertisementHandler.get()};
  for (VideoAdvertisementHandler* network : networks) {
    if (!network) continue;
    for (IVideoAdvertisementObserver* observer : network->TakeDroppedObservers()) RemoveVideoAdObserver(observer);
  }
}

void ADManager::ShowBanner() {
  if (adMobAdvertisementHandler) adMobAdvertisementHandler->GetBannerHandler().ShowBanner();
}

void ADManager::HideBanner() {
  if (adMobAdvertisementHandler) adMobAdvertisementHandler->GetBannerHandler().HideBanner();
}

bool ADManager::IsInterstitialReady() { return adMobAdvertisementHandler && adMobAdvertisementHandler->IsInterstitialReady(); }

void ADManager::ShowInterstitial() {
  if (adMobAdvertisementHandler) adMobAdvertisementHandler->ShowInterstitial();
}

void ADManager::RegisterInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) {
  if (adMobAdvertisementHandler) adMobAdvertisementHandler->RegisterInterstitialAdObserver(observer);
}

void ADManager::RemoveInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) {
  if (adMobAdvertisementHandler) adMobAdvertisementHandler->RemoveInterstitialAdObserver(observer);
}

bool ADManager::IsVideoAdReady() {
  for (IVideoAdvertisementHandler* handler : videoAdvertisementHandlers) {
    if (handler && handler->IsVideoAdReady()) return true;
  }
  return false;
}

void ADManager::ShowVideoAd() {
  for (IVideoAdvertisementHandler* handler : videoAdvertisementHandlers) {
    if (handler && handler->IsVideoAdReady()) {
      handler->ShowVideoAd();
      return;
    }
  }
  // Nobody has a video: whoever registered for this one hears "not rewarded" next frame, and the
  // first network tries to load one again.
  if (!adMobAdvertisementHandler) return;
  adMobAdvertisementHandler->GetVideoHandler().NotifyShowFailed();
  adMobAdvertisementHandler->GetVideoHandler().LoadVideo();
}

void ADManager::RegisterVideoAdObserver(IVideoAdvertisementObserver* observer) {
  for (IVideoAdvertisementHandler* handler : videoAdvertisementHandlers) {
    if (handler) handler->RegisterVideoAdObserver(observer);
  }
}

void ADManager::RemoveVideoAdObserver(IVideoAdvertisementObserver* observer) {
  for (IVideoAdvertisementHandler* handler : videoAdvertisementHandlers) {
    if (handler) handler->RemoveVideoAdObserver(observer);
  }
}

void ADManager::ResetForTests() {
  // Callbacks still queued on the SDK thread point at the handlers: drop them first.
  engine::platform::HouseAdNetwork::Reset();
  advertisementHandlers = {};
  videoAdvertisementHandlers = {};
  adMobAdvertisementHandler.reset();
  videoNetworkAdvertisementHandler.reset();
  instance = nullptr;
}

}  // namespace tarvik
