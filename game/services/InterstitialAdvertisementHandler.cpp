/*
 * Holds observers as raw pointers it does not own, so each must be removed before it is destroyed,
 * and turns raised flags into callbacks in UpdateHandler. Flags are not a queue: two closes before
 * one update give one callback.
 */
#include "services/InterstitialAdvertisementHandler.h"

#include <algorithm>

namespace tarvik {

void InterstitialAdvertisementHandler::RegisterInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) {
  if (!observer) return;
  auto& list = interstitialCompleteObservers;
  if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void InterstitialAdvertisementHandler::RemoveInterstitialAdObserver(IInterstitialAdvertisementObserver* observer) {
  auto& list = interstitialCompleteObservers;
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

void InterstitialAdvertisementHandler::UpdateHandler() {
  auto& list = interstitialCompleteObservers;
  // The exchange reads and clears in one step, so a report raised during the callbacks waits for
  // the next update.
  if (notifyAdvertisementOpended.exchange(false)) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnInterstitialOpened();
  }
  if (notifyAdvertisementClosed.exchange(false)) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnInterstitialClosed();
  }
  if (notifyLeavingApplication.exchange(false)) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnInterstitialLeavingApplication();
  }
}

}  // namespace tarvik
