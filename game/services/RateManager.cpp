/*
 * Keeps play counts and ask dates in PlayerPrefs and decides from them whether to ask for a
 * rating. A request goes to the review adapter with this manager as its observer; the answer comes
 * back here, may be recorded as an ask, and is passed on to the caller's observer.
 */
#include "services/RateManager.h"

#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/TarvikUtils.h"
#include "services/AndroidReviewHandler.h"

namespace Com::Quenlow::Rating {

using engine::PlayerPrefs;
using tarvik::TarvikUtils;

namespace {
constexpr int64_t kTicksPerDay = engine::LocalClock::kTicksPerSecond * 60 * 60 * 24;
}

RateManager* RateManager::instance = nullptr;

RateManager::RateManager() : reviewHandler(std::make_unique<AndroidReviewHandler>()) { instance = this; }

RateManager::~RateManager() {
  if (instance == this) instance = nullptr;
}

// The first play date is written once and then left alone, since the wait before the first ask is
// measured from it.
void RateManager::IncreasePlayCountToRate() {
  if (!HasFirstPlayDate()) SaveFirstPlayDate();
  PlayerPrefs::SetInt(RATE_PLAY_COUNT_KEY, TarvikUtils::SaturatingAdd(GetRatePlayCount(), 1));
}

// With the default settings, 5 plays and a first play 30 hours ago give 1 whole day, enough for a
// first ask. After an ask, 47 hours still count as 1 day, below the 2 required.
bool RateManager::IsReadyToRate() {
  if (IsRated()) return false;
  const int count = GetRatePlayCount();
  if (count < minPlaysUntilRateAsk) return false;
  int64_t reference;
  int threshold;
  if (HasAlreadyAsked()) {
    reference = GetLastRateAskDate();
    threshold = minDaysBetweenRateAsk;
  } else {
    // Enough plays skip the day wait, but only for the first ask.
    if (count >= minPlaysUntilsMandatoryRateAsk) return true;
    reference = GetFirstPlayDate();
    threshold = minDaysToFirstAsk;
  }
  // Whole days, fractions dropped; a reference in the future (the clock moved back) is 0 days.
  const int64_t elapsed = engine::LocalClock::NowTicks() - reference;
  const int64_t days = elapsed > 0 ? elapsed / kTicksPerDay : 0;
  return days >= threshold;
}

void RateManager::RequestReview(IReviewObserver* newObserver, bool fallbackEnabled) {
  // Stored before the request, as the adapter may answer during the call. A newer request replaces
  // the earlier observer.
  observer = newObserver;
  reviewHandler->RequestReview(this, fallbackEnabled);
}

void RateManager::RequestReviewFallback() {
  // IsRated tests only that the key exists, so its value does not matter.
  PlayerPrefs::SetInt(GAME_RATED_KEY, 1);
  reviewHandler->RequestReviewFallback();
}

bool RateManager::IsRated() { return PlayerPrefs::HasKey(GAME_RATED_KEY); }
int RateManager::GetRatePlayCount() { return PlayerPrefs::GetInt(RATE_PLAY_COUNT_KEY, 0); }
bool RateManager::HasAlreadyAsked() { return PlayerPrefs::HasKey(ALREADY_ASKED_KEY); }

int64_t RateManager::GetLastRateAskDate() {
  // Text that is no tick count reads as never asked.
  auto ticks = TarvikUtils::ParseTicks(PlayerPrefs::GetString(REVIEW_ASK_DATE_KEY));
  return ticks.value_or(0);
}

int64_t RateManager::GetFirstPlayDate() {
  auto ticks = TarvikUtils::ParseTicks(PlayerPrefs::GetString(FIRST_PLAY_DATE_KEY));
  // Falling back to now gives 0 elapsed days, so the day wait is not met by accident.
  return ticks.value_or(engine::LocalClock::NowTicks());
}

bool RateManager::HasFirstPlayDate() { return PlayerPrefs::HasKey(FIRST_PLAY_DATE_KEY); }

void RateManager::SaveFirstPlayDate() {
  PlayerPrefs::SetString(FIRST_PLAY_DATE_KEY, TarvikUtils::TicksToText(engine::LocalClock::NowTicks()));
}

void RateManager::OnAskForReview() {
  if (!HasAlreadyAsked()) PlayerPrefs::SetInt(ALREADY_ASKED_KEY, 1);
  PlayerPrefs::SetString(REVIEW_ASK_DATE_KEY, TarvikUtils::TicksToText(engine::LocalClock::NowTicks()));
}

void RateManager::OnReviewComplete() {
  OnAskForReview();
  if (IReviewObserver* told = observer) {
    // Cleared before the call, so the observer hears one answer and may start a new request from
    // inside its callback.
    observer = nullptr;
    told->OnReviewComplete();
  }
}

void RateManager::OnReviewFail() {
  // A failure counts as an ask only when the adapter has the fallback enabled; otherwise the ask
  // date stays as it was.
  if (reviewHandler->IsFallbackEnabled()) OnAskForReview();
  if (IReviewObserver* told = observer) {
    observer = nullptr;
    told->OnReviewFail();
  }
}

}  // namespace Com::Quenlow::Rating
