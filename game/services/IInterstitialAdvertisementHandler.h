/*
 * Adds a full-screen ad to the per-frame adapter, with observers told when it opens, closes or
 * leaves the application.
 */
#pragma once
#include "services/IAdvertisementHandler.h"
#include "services/IInterstitialAdvertisementObserver.h"

namespace tarvik {

// The virtual base lets one class serve banners too while holding a single IAdvertisementHandler.
class IInterstitialAdvertisementHandler : public virtual IAdvertisementHandler {
 public:
  virtual void Init() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void RegisterInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) = 0;
  virtual void RemoveInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) = 0;
  virtual void NotifyInterstitialOpenedObservers() = 0;
  virtual void NotifyInterstitialClosedObservers() = 0;
  virtual void NotifyInterstitialLeavingApplicationObservers() = 0;
};

}  // namespace tarvik
