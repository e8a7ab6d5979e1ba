#pragma once
// Where no store exists: every request fails at once; the fallback opens the maker's page.
#include <string>

#include "services/IReviewHandler.h"

namespace Com::Quenlow::Rating {

class DefaultReviewHandler : public IReviewHandler {
 public:
  static constexpr const char* MAKER_URL = "https://quenlow.example/tarvik";

  void RequestReview(IReviewObserver* observer, bool fallbackEnabled) override;
  void RequestReviewFallback() override;
  bool IsFallbackEnabled() override { return fallbackEnabled; }

 private:
  IReviewObserver* observer = nullptr;
  bool fallbackEnabled = false;
};

}  // namespace Com::Quenlow::Rating
