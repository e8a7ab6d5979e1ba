/*
 * Answers every request with a failure inside the call itself, leaving the caller to decide
 * whether to use the fallback page.
 */
#include "services/DefaultReviewHandler.h"

#include "engine/Log.h"
#include "engine/platform/Device.h"

namespace Com::Quenlow::Rating {

void DefaultReviewHandler::RequestReview(IReviewObserver* newObserver, bool newFallbackEnabled) {
  fallbackEnabled = newFallbackEnabled;
  // Nothing is pending after this call, so no observer is kept.
  observer = nullptr;
  if (newObserver) newObserver->OnReviewFail();
}

void DefaultReviewHandler::RequestReviewFallback() {
  if (!engine::Device::OpenURL(MAKER_URL)) {
    engine::Log::Error(std::string("[DefaultReviewHandler]: {RequestReviewFallback} Não foi possível abrir a URL: ") + MAKER_URL);
  }
}

}  // namespace Com::Quenlow::Rating
