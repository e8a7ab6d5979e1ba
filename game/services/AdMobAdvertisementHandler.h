/*
 * Puts one object in front of three parts, so a caller can hold the network through either the
 * interstitial or the video interface. Calls on those two interfaces pass straight to the matching
 * part, while banner calls have no forwarder and go through GetBannerHandler. Init comes before
 * any show: until it runs, nothing is loaded and both ready checks answer false. UpdateHandler
 * then has to run every frame, because a closed interstitial is replaced there.
 */
#pragma once
// The first ad network: banner, interstitial and rewarded video, forwarded to three parts.
#include <memory>
#include <string>

#include "services/AdMobBannerAdvertisementHandler.h"
#include "services/AdMobInterstitialAdvertisementHandler.h"
#include "services/AdMobVideoAdvertisementHandler.h"

namespace tarvik {

class AdMobAdvertisementHandler : public IInterstitialAdvertisementHandler, public IVideoAdvertisementHandler {
 public:
  // Creates the three parts, then starts the SDK.
  AdMobAdvertisementHandler(std::string appId, std::string bannerId, std::string interstitialId, std::string videoId);

  // Banner, interstitial and video Init, in that order.
  void Init() override;
  // Interstitial part, then video part.
  void UpdateHandler() override;

  bool IsInterstitialReady() override { return interstitialAdvertisementHandler->IsInterstitialReady(); }
  // Does nothing while the part has no interstitial object, as before Init.
  void ShowInterstitial() override { interstitialAdvertisementHandler->ShowInterstitial(); }
  void RegisterInterstitialAdObserver(IInterstitialAdvertisementObserver* o) override {
    interstitialAdvertisementHandler->RegisterInterstitialAdObserver(o);
  }
  void RemoveInterstitialAdObserver(IInterstitialAdvertisementObserver* o) override {
    interstitialAdvertisementHandler->RemoveInterstitialAdObserver(o);
  }
  // The interstitial part calls its own notify methods from its callbacks, so those events do not
  // pass through here.
  void NotifyInterstitialOpenedObservers() override { interstitialAdvertisementHandler->NotifyInterstitialOpenedObservers(); }
  void NotifyInterstitialClosedObservers() override { interstitialAdvertisementHandler->NotifyInterstitialClosedObservers(); }
  void NotifyInterstitialLeavingApplicationObservers() override {
    interstitialAdvertisementHandler->NotifyInterstitialLeavingApplicationObservers();
  }

  bool IsVideoAdReady() override { return videoAdvertisementHandler->IsVideoAdReady(); }
  // Before Init this ends as a failed show rather than being ignored.
  void ShowVideoAd() override { videoAdvertisementHandler->ShowVideoAd(); }
  void RegisterVideoAdObserver(IVideoAdvertisementObserver* o) override { videoAdvertisementHandler->RegisterVideoAdObserver(o); }
  void RemoveVideoAdObserver(IVideoAdvertisementObserver* o) override { videoAdvertisementHandler->RemoveVideoAdObserver(o); }
  void NotifyObservers(bool rewarded) override { videoAdvertisementHandler->NotifyObservers(rewarded); }

  // These references stay valid only as long as this object. ADManager uses the video one for
  // calls the forwarders lack, such as LoadVideo and TakeDroppedObservers.
  AdMobBannerAdvertisementHandler& GetBannerHandler() { return *bannerAdvertisementHandler; }
  AdMobInterstitialAdvertisementHandler& GetInterstitialHandler() { return *interstitialAdvertisementHandler; }
  AdMobVideoAdvertisementHandler& GetVideoHandler() { return *videoAdvertisementHandler; }

 private:
  std::string appId;
  // Set in the constructor and never reset, which is why the forwarders use the parts without a
  // null check.
  std::unique_ptr<AdMobBannerAdvertisementHandler> bannerAdvertisementHandler;
  std::unique_ptr<AdMobInterstitialAdvertisementHandler> interstitialAdvertisementHandler;
  std::unique_ptr<AdMobVideoAdvertisementHandler> videoAdvertisementHandler;
};

}  // namespace tarvik
