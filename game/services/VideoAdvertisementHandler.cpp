/*
 * Stores a video's result in atomics and delivers it to the observers from UpdateHandler. A failed
 * show takes the same route, then unregisters those told and keeps them for TakeDroppedObservers.
 */
#include "services/VideoAdvertisementHandler.h"

#include <algorithm>

namespace tarvik {

void VideoAdvertisementHandler::RegisterVideoAdObserver(IVideoAdvertisementObserver* observer) {
  // A duplicate entry would hear the same result twice.
  if (!observer || HasVideoAdObserver(observer)) return;
  videoCompleteObservers.push_back(observer);
}

void VideoAdvertisementHandler::RemoveVideoAdObserver(IVideoAdvertisementObserver* observer) {
  auto& list = videoCompleteObservers;
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

bool VideoAdvertisementHandler::HasVideoAdObserver(const IVideoAdvertisementObserver* observer) const {
  return std::find(videoCompleteObservers.begin(), videoCompleteObservers.end(), observer) != videoCompleteObservers.end();
}

void VideoAdvertisementHandler::NotifyObservers(bool rewarded) {
  // The result first: the flag is what the main loop looks at.
  rewardedAd = rewarded;
  notifyVideoAdComplete = true;
}

void VideoAdvertisementHandler::NotifyShowFailed() {
  // Raised before NotifyObservers, so the update that sees the completion flag also sees the
  // failure.
  showFailed = true;
  NotifyObservers(false);
}

void VideoAdvertisementHandler::UpdateHandler() {
  if (!notifyVideoAdComplete.exchange(false)) return;
  const bool rewarded = rewardedAd.load();
  const bool failed = showFailed.exchange(false);
  std::vector<IVideoAdvertisementObserver*> told;
  // From the last registered to the first, re-reading the size: an observer may remove itself.
  for (size_t i = videoCompleteObservers.size(); i > 0; --i) {
    // With three observers, if the third removes itself and the second, the size falls to 1: i = 2
    // is skipped and i = 1 is still told.
    if (i > videoCompleteObservers.size()) continue;
    IVideoAdvertisementObserver* observer = videoCompleteObservers[i - 1];
    // Noted before the callback, which may unregister the observer; afterwards the pointer is only
    // compared and copied.
    if (failed) told.push_back(observer);
    observer->OnVideoComplete(rewarded);
  }
  if (failed) {
    for (IVideoAdvertisementObserver* o : told) RemoveVideoAdObserver(o);
    droppedObservers.insert(droppedObservers.end(), told.begin(), told.end());
  }
}

std::vector<IVideoAdvertisementObserver*> VideoAdvertisementHandler::TakeDroppedObservers() {
  std::vector<IVideoAdvertisementObserver*> out;
  // The swap empties the member, so each drop is handed out once.
  out.swap(droppedObservers);
  return out;
}

}  // namespace tarvik
