#pragma once
// Decides when the player is asked to rate the game and runs the request through the device's
// review adapter. The decision rests on five preference keys.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "services/IReviewHandler.h"

namespace Com::Quenlow::Rating {

class RateManager : public engine::Behaviour, public IReviewObserver {
 public:
  static constexpr const char* GAME_RATED_KEY = "gameRated";
  static constexpr const char* ALREADY_ASKED_KEY = "alreadyAskedForReview";
  static constexpr const char* REVIEW_ASK_DATE_KEY = "reviewAskDate";
  static constexpr const char* RATE_PLAY_COUNT_KEY = "ratePlayCount";
  static constexpr const char* FIRST_PLAY_DATE_KEY = "firstPlayDate";

  RateManager();
  ~RateManager() override;
  static RateManager* GetInstance() { return instance; }

  // Editor settings.
  int minPlaysUntilRateAsk = 5;
  int minPlaysUntilsMandatoryRateAsk = 10;
  int minDaysToFirstAsk = 1;
  int minDaysBetweenRateAsk = 2;
  std::string AppStoreAppId = "0000000000";

  void IncreasePlayCountToRate();
  bool IsReadyToRate();
  void RequestReview(IReviewObserver* observer, bool fallbackEnabled);
  // The rate button of "RatePopup": never ask again, then open the store page.
  void RequestReviewFallback();

  bool IsRated();
  int GetRatePlayCount();
  bool HasAlreadyAsked();
  // Ticks; a missing or unreadable value is the earliest date.
  int64_t GetLastRateAskDate();
  // Ticks; a missing or unreadable value is now.
  int64_t GetFirstPlayDate();
  bool HasFirstPlayDate();
  void SaveFirstPlayDate();
  // Records an ask: "alreadyAskedForReview" and "reviewAskDate" = now.
  void OnAskForReview();

  void OnReviewComplete() override;
  void OnReviewFail() override;

  void SetReviewHandler(std::unique_ptr<IReviewHandler> handler) { reviewHandler = std::move(handler); }
  IReviewHandler* GetReviewHandler() const { return reviewHandler.get(); }

 private:
  static RateManager* instance;
  std::unique_ptr<IReviewHandler> reviewHandler;
  IReviewObserver* observer = nullptr;
};

}  // namespace Com::Quenlow::Rating
