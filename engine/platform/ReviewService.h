#pragma once
// The desktop's in-app review service: a request gives a ticket, launching the flow with it shows
// a rating card over the game; both are asynchronous and finish on a later frame. The service
// settings can make the request fail instead.
#include <memory>
#include <string>

namespace engine::platform {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, InvalidRequest = 2, ErrorRequestingFlow = 3 };

struct ReviewInfo {
  int ticket = 0;
};

struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo result;
};

class ReviewService {
 public:
  static std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  // The card stays until the player submits or closes it; the flow then completes.
  static std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  static void Tick(float unscaledDeltaTime);

  static bool IsCardShowing();
  // 1 to 5; 0 before the player picked one.
  static int SelectedStars();
  static void PressStar(int stars);
  static void PressSubmit();
  static void PressNotNow();
  // Stars the player submitted through the card (this run), 0 for none.
  static int LastSubmittedStars();

  static void Reset();
};

}  // namespace engine::platform
