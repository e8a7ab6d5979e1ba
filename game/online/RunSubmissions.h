#pragma once
// The logged-in player's finished runs on their way to the service's verification ("POST runs").
// A run waits in the player's store ("runOutbox") until the service took it, so a run flown
// offline, while the service is down or before it offers verification goes out later, in this
// launch or the next. Sending runs on a per-frame routine, one request at a time, with a growing
// wait after each failure; a frame never waits for it. The service's answers (the run's id and
// "pending") are kept ("runSent") so the leaderboard can mark the player's own run until the
// verified board lists it.
//
// What the service's reply means for a waiting run:
// - 2xx: taken (a body without the run's id still counts: the service has stored it);
// - 400, 413, 422: the service refuses this run for good (a day past, a record it cannot read):
//   dropped with a log line, never sent again;
// - anything else (no answer, 401/403, 404 from a service without verification, 5xx): kept and
//   tried again later.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modes/GameModeType.h"

namespace tarvik {

class RunSubmissions {
 public:
  static constexpr const char* OUTBOX_KEY = "runOutbox";
  static constexpr const char* SENT_KEY = "runSent";
  // The oldest waiting run gives way beyond this many (a week offline of dozens of runs a day
  // keeps the latest ones).
  static constexpr size_t MAX_QUEUED = 50;
  static constexpr size_t MAX_SENT = 30;
  static constexpr float FIRST_RETRY_SECONDS = 5.0f;
  static constexpr float MAX_RETRY_SECONDS = 300.0f;
  // A request that has not answered by then is taken as lost (its scene went away).
  static constexpr float ANSWER_DEADLINE_SECONDS = 60.0f;

  struct SentRun {
    int runId = 0;  // 0: the service took it without saying its id
    std::string status;
    int score = 0;
    GameModeType gameMode = GameModeType::SURVIVAL;
    uint32_t dailyDay = 0;
  };

  // The run that just ended, for the logged-in player; false (nothing queued) when nobody is
  // logged in or the mode has no verified board.
  static bool SubmitLoggedIn(GameModeType gameMode, uint32_t dailyDay, int score, uint32_t survivalMillis,
                             const std::string& recordBytes);
  // Queues a ready "POST runs" body and starts sending.
  static void Submit(const std::string& body);
  // Starts sending what waits from an earlier launch (does nothing when nothing waits).
  static void Resume();

  static size_t QueuedCount();
  // The best score still waiting to be sent for a board, if any.
  static std::optional<int> QueuedScoreOn(GameModeType gameMode, uint32_t dailyDay);
  // The next attempt goes now rather than after its wait (the player opened the boards).
  static void RetryNow();
  // The latest run the service took on a board (survival: dailyDay 0), if any.
  static std::optional<SentRun> LatestOn(GameModeType gameMode, uint32_t dailyDay);
  static std::vector<SentRun> SentRuns();
  // Seconds until the next attempt (0 when one may go now or one is under way).
  static float GetRetryWait();

  static void ResetForTests();
};

}  // namespace tarvik
