/*
 * Hears how a video ended; false also covers a failed show.
 */
#pragma once

namespace tarvik {

class IVideoAdvertisementObserver {
 public:
  virtual ~IVideoAdvertisementObserver() = default;
  virtual void OnVideoComplete(bool rewarded) = 0;
};

}  // namespace tarvik
