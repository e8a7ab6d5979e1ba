/*
 * Receives the outcome of a review request, either as completion or as failure.
 */
#pragma once

namespace Com::Quenlow::Rating {

class IReviewObserver {
 public:
  virtual ~IReviewObserver() = default;
  virtual void OnReviewComplete() = 0;
  virtual void OnReviewFail() = 0;
};

}  // namespace Com::Quenlow::Rating
