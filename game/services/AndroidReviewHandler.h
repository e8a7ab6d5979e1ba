#pragma once
// The store's in-app review card, through the device's review service; awaited frame by frame.
#include <string>

#include "services/IReviewHandler.h"

namespace Com::Quenlow::Rating {

class AndroidReviewHandler : public IReviewHandler {
 public:
  AndroidReviewHandler();
  ~AndroidReviewHandler() override;
  void RequestReview(IReviewObserver* observer, bool fallbackEnabled) override;
  // Opens the store's product page for the package identifier.
  void RequestReviewFallback() override;
  bool IsFallbackEnabled() override { return fallbackEnabled; }

  static std::string StoreUrl();

 private:
  IReviewObserver* observer = nullptr;
  bool fallbackEnabled = false;
  int routine = -1;
};

}  // namespace Com::Quenlow::Rating
