/*
 * Builds the three ad parts and passes Init and the per-frame update on to them; loading starts in
 * Init, since construction only stores identifiers.
 */
#include "services/AdMobAdvertisementHandler.h"

namespace tarvik {

AdMobAdvertisementHandler::AdMobAdvertisementHandler(std::string appId, std::string bannerId, std::string interstitialId,
                                                     std::string videoId)
    : appId(std::move(appId)),
      bannerAdvertisementHandler(std::make_unique<AdMobBannerAdvertisementHandler>(std::move(bannerId))),
      interstitialAdvertisementHandler(std::make_unique<AdMobInterstitialAdvertisementHandler>(std::move(interstitialId))),
      videoAdvertisementHandler(std::make_unique<AdMobVideoAdvertisementHandler>(std::move(videoId))) {
  // The plain name here would be the parameter, already moved from, so the member is read through
  // this.
  engine::platform::HouseAdNetwork::Initialize(this->appId, [] {});
}

void AdMobAdvertisementHandler::Init() {
  bannerAdvertisementHandler->Init();
  interstitialAdvertisementHandler->Init();
  videoAdvertisementHandler->Init();
}

// The banner part's UpdateHandler is empty, so it gets no call.
void AdMobAdvertisementHandler::UpdateHandler() {
  interstitialAdvertisementHandler->UpdateHandler();
  videoAdvertisementHandler->UpdateHandler();
}

}  // namespace tarvik
