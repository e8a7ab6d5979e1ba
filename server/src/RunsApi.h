#pragma once
// The replayed runs' requests beside the leaderboard's: "POST /runs" stores a run as pending and
// answers at once, "GET /runs/N" tells how its verification went, and "GET /runs/leaderboard"
// lists the verified boards (survival, and one per daily challenge day). Verification itself runs
// elsewhere (VerifierPool); nothing here ever waits for a verifier.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/src/Api.h"
#include "server/src/Clock.h"
#include "server/src/Config.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/RateLimiter.h"
#include "server/src/RequestReader.h"
#include "server/src/Store.h"

namespace tarvik::server {

constexpr int64_t kSurvivalModeId = 1;
constexpr int64_t kDailyModeId = 3;

class RunsApi {
 public:
  RunsApi(const Limits& limits, Store& store, const Clock& clock, RateLimiter& playerLimiter);

  // Answers a request whose path is "/runs" or below it. StoreError passes through.
  ApiResponse Handle(std::string_view method, const Target& target, std::string_view body, bool gzip);

  // Called once a run entered its verified board, or a player's name or aircraft changed: the
  // cached lists that may show it are dropped.
  void OnRunVerified(int64_t gameModeId, int64_t dailyDay, int64_t playerId, int64_t score);
  void OnPlayerChanged(int64_t playerId);

  // Called after a new run is stored (to wake a waiting verifier). Set before serving.
  void SetOnPosted(std::function<void()> onPosted) { onPosted_ = std::move(onPosted); }
  // The verifiers' lines of the metrics (Prometheus text). Set before serving.
  void SetMetrics(std::function<std::string()> metrics) { metrics_ = std::move(metrics); }
  std::string MetricsText() const { return metrics_ ? metrics_() : std::string(); }

 private:
  ApiResponse Post(std::string_view body);
  ApiResponse Status(std::string_view idText);
  ApiResponse Board(const std::map<std::string, std::string>& query, bool gzip);
  LeaderboardCache* CacheFor(int64_t gameModeId, int64_t dailyDay, int64_t nowMicros);

  Limits limits_;
  Store& store_;
  const Clock& clock_;
  RateLimiter& playerLimiter_;
  // Survival's verified board, today's and yesterday's daily boards: the lists the game shows.
  // Other days are read afresh.
  LeaderboardCache survival_, today_, yesterday_;
  std::function<void()> onPosted_;
  std::function<std::string()> metrics_;
};

// The lower-case hex SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);

}  // namespace tarvik::server
