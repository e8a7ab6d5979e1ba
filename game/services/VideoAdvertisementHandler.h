#pragma once
// Keeps the rewarded-video observers and delivers the result on the next frame, from the last
// registered observer to the first, so an observer may remove itself while it is told. The SDK may
// call NotifyObservers from its own thread: it only stores atomics.
#include <atomic>
#include <vector>

#include "services/IVideoAdvertisementHandler.h"

namespace tarvik {

class VideoAdvertisementHandler : public IVideoAdvertisementHandler {
 public:
  void RegisterVideoAdObserver(IVideoAdvertisementObserver* observer) override;
  void RemoveVideoAdObserver(IVideoAdvertisementObserver* observer) override;
  void NotifyObservers(bool rewarded) override;
  // A video that could not be shown at all (not ready, expired, refused by the SDK): the observers
  // learn OnVideoComplete(false) through the same next-frame path and are then dropped, so a
  // screen that never hears its video end cannot receive a later screen's result.
  void NotifyShowFailed();
  void UpdateHandler() override;

  // Observers told of a failed show since the last call; the advertising manager drops them from
  // every network.
  std::vector<IVideoAdvertisementObserver*> TakeDroppedObservers();
  size_t ObserverCount() const { return videoCompleteObservers.size(); }
  bool HasVideoAdObserver(const IVideoAdvertisementObserver* observer) const;

 protected:
  std::vector<IVideoAdvertisementObserver*> videoCompleteObservers;
  std::atomic<bool> notifyVideoAdComplete{false};
  std::atomic<bool> rewardedAd{false};
  std::atomic<bool> showFailed{false};
  std::vector<IVideoAdvertisementObserver*> droppedObservers;
};

}  // namespace tarvik
