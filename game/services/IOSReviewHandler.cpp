/*
 * Fails each review request at once and offers the store's review page as the fallback, built from
 * the app id.
 */
#include "services/IOSReviewHandler.h"

#include "engine/Log.h"
#include "engine/platform/Device.h"

namespace Com::Quenlow::Rating {

// An app id of 42 becomes the path part id42, followed by the query that asks for the review form.
std::string IOSReviewHandler::StoreUrl() const { return "https://apps.apple.com/app/id" + appId + "?action=write-review"; }

void IOSReviewHandler::RequestReview(IReviewObserver* newObserver, bool newFallbackEnabled) {
  observer = newObserver;
  fallbackEnabled = newFallbackEnabled;
  // Cleared before the call, so a request made from the callback is kept intact.
  if (IReviewObserver* told = observer) {
    observer = nullptr;
    told->OnReviewFail();
  }
}

void IOSReviewHandler::RequestReviewFallback() {
  const std::string url = StoreUrl();
  if (!engine::Device::OpenURL(url)) {
    engine::Log::Error("[IOSReviewHandler]: {RequestReviewFallback} Não foi possível abrir a URL da loja para avaliação. URL: " +
                       url);
  }
}

}  // namespace Com::Quenlow::Rating
