/*
 * Contract for rewarded video on one ad network. Showing a video returns nothing: the result
 * reaches the registered observers later, by way of NotifyObservers.
 */
#pragma once
#include "services/IAdvertisementHandler.h"
#include "services/IVideoAdvertisementObserver.h"

namespace tarvik {

class IVideoAdvertisementHandler : public virtual IAdvertisementHandler {
 public:
  virtual void Init() = 0;
  virtual bool IsVideoAdReady() = 0;
  virtual void ShowVideoAd() = 0;
  virtual void RegisterVideoAdObserver(IVideoAdvertisementObserver* observer) = 0;
  virtual void RemoveVideoAdObserver(IVideoAdvertisementObserver* observer) = 0;
  virtual void NotifyObservers(bool rewarded) = 0;
};

}  // namespace tarvik
