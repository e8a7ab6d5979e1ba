/*
 * Hears when a full-screen ad opens, closes or takes the player out of the application.
 */
#pragma once

namespace tarvik {

class IInterstitialAdvertisementObserver {
 public:
  virtual ~IInterstitialAdvertisementObserver() = default;
  virtual void OnInterstitialOpened() = 0;
  virtual void OnInterstitialClosed() = 0;
  virtual void OnInterstitialLeavingApplication() = 0;
};

}  // namespace tarvik
