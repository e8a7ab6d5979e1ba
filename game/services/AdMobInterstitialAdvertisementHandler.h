#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/HouseAdNetwork.h"
#include "services/InterstitialAdvertisementHandler.h"

namespace tarvik {

class AdMobInterstitialAdvertisementHandler : public InterstitialAdvertisementHandler {
 public:
  explicit AdMobInterstitialAdvertisementHandler(std::string interstitialAdId);
  ~AdMobInterstitialAdvertisementHandler() override;

  // Builds the request, then creates and loads the first interstitial.
  void Init() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  // A closed interstitial is replaced (destroyed, created, loading) on the main loop before the
  // closed notification reaches the observers.
  void UpdateHandler() override;

  void CreateInterstitialAd();
  void DestroyInterstitialAd();
  bool HasInterstitialAd() const { return interstitialAd != nullptr; }
  // Interstitial objects created so far (the first at Init).
  int CreatedCount() const { return createdCount; }

 private:
  std::string interstitialAdId;
  std::unique_ptr<engine::platform::InterstitialAd> interstitialAd;
  engine::platform::AdRequest adRequest;
  std::atomic<bool> closedPending{false};
  int createdCount = 0;
};

}  // namespace tarvik
