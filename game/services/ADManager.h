#pragma once
// The one entry point for advertising. The scene object copies its network identifiers, builds the
// process-wide handlers and drives them every frame, which is when SDK results reach observers.
#include <array>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "services/AdMobAdvertisementHandler.h"
#include "services/VideoNetworkAdvertisementHandler.h"

namespace tarvik {

class ADManager : public engine::Behaviour {
 public:
  ADManager();
  ~ADManager() override;

  // Editor settings (account identifiers; only the Android set is used).
  std::string videoNetworkAndroidGameId = "house-video-android";
  std::string videoNetworkIOSGameId = "house-video-ios";
  std::string videoNetworkPlacementId = "rewardedVideo";
  std::string adMobAndroidAppId = "house-app-android";
  std::string adMobIOSAppId = "house-app-ios";
  std::string adMobAndroidBannerAdsId = "house-banner-android";
  std::string adMobIOSBannerAdsId = "house-banner-ios";
  std::string adMobAndroidInterstitialAdsId = "house-interstitial-android";
  std::string adMobIOSInterstitialAdsId = "house-interstitial-ios";
  std::string adMobAndroidVideoAdsId = "house-video-android";
  std::string adMobIOSVideoAdsId = "house-video-ios";

  static ADManager* GetInstance() { return instance; }

  // Builds the handlers (once per process) from the working identifiers.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Runs every handler's UpdateHandler (what Update does); open for the services' start-up helper.
  static void UpdateHandlers();

  static void ShowBanner();
  static void HideBanner();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static void RegisterInterstitialAdObserver(IInterstitialAdvertisementObserver* observer);
  static void RemoveInterstitialAdObserver(IInterstitialAdvertisementObserver* observer);
  // Any network, in array order.
  static bool IsVideoAdReady();
  // On the first network that is ready. With none ready the registered observers hear
  // OnVideoComplete(false) on the next frame, so nobody waits for a video that never comes.
  static void ShowVideoAd();
  static void RegisterVideoAdObserver(IVideoAdvertisementObserver* observer);
  static void RemoveVideoAdObserver(IVideoAdvertisementObserver* observer);

  static AdMobAdvertisementHandler* GetAdMobAdvertisementHandler() { return adMobAdvertisementHandler.get(); }
  static VideoNetworkAdvertisementHandler* GetVideoNetworkAdvertisementHandler() {
    return videoNetworkAdvertisementHandler.get();
  }
  // Drops the process-wide handlers and the ad network's state (tests).
  static void ResetForTests();

  // Working copies of the Android identifiers.
  std::string adMobAppId;
  std::string adMobBannerAdsId;
  std::string adMobInterstitialAdsId;
  std::string adMobVideoAdsId;
  std::string videoNetworkGameId;

 private:
  static ADManager* instance;
  static std::unique_ptr<AdMobAdvertisementHandler> adMobAdvertisementHandler;
  static std::unique_ptr<VideoNetworkAdvertisementHandler> videoNetworkAdvertisementHandler;
  static std::array<IAdvertisementHandler*, 2> advertisementHandlers;
  static std::array<IVideoAdvertisementHandler*, 2> videoAdvertisementHandlers;
};

}  // namespace tarvik
