/*
 * Keeps at most one banner view, where a null bannerView means none is on show and the next show
 * must build one.
 */
#include "services/AdMobBannerAdvertisementHandler.h"

namespace tarvik {

using engine::platform::AdPosition;
using engine::platform::AdSize;
using engine::platform::BannerView;

AdMobBannerAdvertisementHandler::AdMobBannerAdvertisementHandler(std::string bannerId) : bannerId(std::move(bannerId)) {}

void AdMobBannerAdvertisementHandler::Init() { adRequest = engine::platform::AdRequest{}; }

void AdMobBannerAdvertisementHandler::ShowBanner() {
  if (bannerView) {
    bannerView->Show();
    return;
  }
  bannerView = std::make_unique<BannerView>(bannerId, AdSize::SmartBanner, AdPosition::Bottom);
  // Nothing waits for the load: Show follows LoadAd at once.
  bannerView->OnAdLoaded([] {});
  bannerView->LoadAd(adRequest);
  bannerView->Show();
}

void AdMobBannerAdvertisementHandler::HideBanner() {
  if (!bannerView) return;
  bannerView->Hide();
  // Destroy needs the view object, so it comes before the reset.
  bannerView->Destroy();
  bannerView.reset();
}

}  // namespace tarvik
