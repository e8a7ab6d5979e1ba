#pragma once
// Keeps the interstitial observers and delivers what the SDK reported on the next frame. The SDK
// may call the notify operations from its own thread: they only set atomic flags.
#include <atomic>
#include <vector>

#include "services/IInterstitialAdvertisementHandler.h"

namespace tarvik {

class InterstitialAdvertisementHandler : public IInterstitialAdvertisementHandler {
 public:
  void RegisterInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) override;
  void RemoveInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) override;
  void NotifyInterstitialOpenedObservers() override { notifyAdvertisementOpended = true; }
  void NotifyInterstitialClosedObservers() override { notifyAdvertisementClosed = true; }
  void NotifyInterstitialLeavingApplicationObservers() override { notifyLeavingApplication = true; }
  // Opened, then closed, then leaving application, each at most once per frame.
  void UpdateHandler() override;

  size_t ObserverCount() const { return interstitialCompleteObservers.size(); }

 protected:
  std::vector<IInterstitialAdvertisementObserver*> interstitialCompleteObservers;
  std::atomic<bool> notifyAdvertisementOpended{false};
  std::atomic<bool> notifyAdvertisementClosed{false};
  std::atomic<bool> notifyLeavingApplication{false};
};

}  // namespace tarvik
