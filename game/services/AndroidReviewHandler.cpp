/*
 * Drives a review request through two asynchronous steps, polled by one routine: asking the
 * service for a review flow, then launching that flow with the first step's result. The observer
 * hears back once, from the routine or directly from RequestReview when no routine could start.
 * The fallback is a separate path that opens the store page by URL.
 */
#include "services/AndroidReviewHandler.h"

#include <memory>

#include "engine/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/ReviewService.h"
#include "services/RoutineRunner.h"

namespace Com::Quenlow::Rating {

using engine::platform::ReviewErrorCode;
using engine::platform::ReviewOperation;
using engine::platform::ReviewService;

AndroidReviewHandler::AndroidReviewHandler() = default;

// The routine's callback captures this, so it has to be stopped before the object goes away.
AndroidReviewHandler::~AndroidReviewHandler() { RoutineRunner::StopRoutine(routine); }

std::string AndroidReviewHandler::StoreUrl() {
  return "https://play.google.com/store/apps/details?id=" + engine::Device::GetPackageIdentifier();
}

void AndroidReviewHandler::RequestReview(IReviewObserver* newObserver, bool newFallbackEnabled) {
  observer = newObserver;
  fallbackEnabled = newFallbackEnabled;
  // A request already under way answers this caller too.
  if (RoutineRunner::IsRunning(routine)) return;
  auto request = ReviewService::RequestReviewFlow();
  std::shared_ptr<const ReviewOperation> launch;
  auto answer = [this](bool ok) {
    // State is cleared before the observer is called, so a new request made inside its callback is
    // not wiped afterwards.
    IReviewObserver* told = observer;
    observer = nullptr;
    routine = -1;
    if (!told) return;
    if (ok) told->OnReviewComplete();
    else told->OnReviewFail();
  };
  routine = RoutineRunner::StartRoutine([request, launch, answer](float) mutable {
    // An empty launch means the first step is still pending; once set, later frames go straight to
    // the second.
    if (!launch) {
      if (!request->isDone) return engine::TaskStatus::Running;
      if (request->error != ReviewErrorCode::NoError) {
        answer(false);
        return engine::TaskStatus::Done;
      }
      launch = ReviewService::LaunchReviewFlow(request->result);
    }
    if (!launch->isDone) return engine::TaskStatus::Running;
    answer(launch->error == ReviewErrorCode::NoError);
    return engine::TaskStatus::Done;
  });
  if (routine < 0) answer(false);  // no scene to wait in
}

void AndroidReviewHandler::RequestReviewFallback() {
  const std::string url = StoreUrl();
  if (!engine::Device::OpenURL(url)) {
    engine::Log::Error(
        "[AndroidReviewHandler]: {RequestReviewFallback} Não foi possível abrir a URL da loja para avaliação. URL: " + url);
  }
}

}  // namespace Com::Quenlow::Rating
