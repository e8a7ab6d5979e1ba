#pragma once
#include <memory>
#include <string>

#include "engine/platform/HouseAdNetwork.h"
#include "services/IBannerAdvertisementHandler.h"

namespace tarvik {

class AdMobBannerAdvertisementHandler : public IBannerAdvertisementHandler {
 public:
  explicit AdMobBannerAdvertisementHandler(std::string bannerId);
  void Init() override;
  // Shows the existing view, or creates and loads a new one at the bottom.
  void ShowBanner() override;
  // Hides and destroys the view: the next ShowBanner loads a fresh one.
  void HideBanner() override;
  void UpdateHandler() override {}

  bool HasBannerView() const { return bannerView != nullptr; }
  const engine::platform::BannerView* GetBannerView() const { return bannerView.get(); }

 private:
  std::string bannerId;
  std::unique_ptr<engine::platform::BannerView> bannerView;
  engine::platform::AdRequest adRequest;
};

}  // namespace tarvik
