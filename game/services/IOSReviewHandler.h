/*
 * Declares the review handler that is built around a store app id and can open that app's review
 * page.
 */
#pragma once
#include <string>

#include "services/IReviewHandler.h"

namespace Com::Quenlow::Rating {

class IOSReviewHandler : public IReviewHandler {
 public:
  // Pass the bare id, since StoreUrl puts the "id" prefix in front.
  explicit IOSReviewHandler(std::string appId) : appId(std::move(appId)) {}
  // Fails at once.
  void RequestReview(IReviewObserver* observer, bool fallbackEnabled) override;
  void RequestReviewFallback() override;
  bool IsFallbackEnabled() override { return fallbackEnabled; }
  std::string StoreUrl() const;

 private:
  std::string appId;
  IReviewObserver* observer = nullptr;
  bool fallbackEnabled = false;
};

}  // namespace Com::Quenlow::Rating
