/*
 * Contract between the rating logic and a review adapter, which answers through the observer it is
 * given.
 */
#pragma once
#include "services/IReviewObserver.h"

namespace Com::Quenlow::Rating {

class IReviewHandler {
 public:
  virtual ~IReviewHandler() = default;
  virtual void RequestReview(IReviewObserver* observer, bool fallbackEnabled) = 0;
  virtual void RequestReviewFallback() = 0;
  virtual bool IsFallbackEnabled() = 0;
};

}  // namespace Com::Quenlow::Rating
