/*
 * Extends the per-frame ad adapter with a banner that can be shown and hidden.
 */
#pragma once
#include "services/IAdvertisementHandler.h"

namespace tarvik {

class IBannerAdvertisementHandler : public virtual IAdvertisementHandler {
 public:
  virtual void Init() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace tarvik
