#pragma once
// The game's calls to its leaderboard service: score submission, the leaderboards of a mode, the
// aircraft a player flies and a status check. Every request carries HTTP Basic authentication;
// a score carries the integrity hash the service checks. Until usable settings are given (see
// WebAPISettings) every call is refused without touching the network: the callers' fail callback
// runs on a later frame, as for a service that cannot be reached.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HTTPRequester/HTTPRequester.h"
#include "modes/GameModeType.h"
#include "online/SocialPlatform.h"
#include "online/WebAPISettings.h"

namespace tarvik {

class WebAPIManager {
 public:
  static inline const std::string STATUS_ENDPOINT = "status";
  static inline const std::string LEADERBOARD_ENDPOINT = "leaderboard";
  static inline const std::string PLAYER_AIRCRAFT_ENDPOINT = "players/aircraft";
  static inline const std::string RUNS_ENDPOINT = "runs";
  static inline const std::string VERIFIED_LEADERBOARD_ENDPOINT = "runs/leaderboard";
  static constexpr int SMALL_TIMEOUT = 1;
  static constexpr int LARGE_TIMEOUT = 10;

  using CompleteCallback = Com::Quenlow::Networking::HTTPRequester::CompleteCallback;
  using FailCallback = Com::Quenlow::Networking::HTTPRequester::FailCallback;
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // The reply's HTTP status (0: no answer at all, or online play off) and its body ("" unless 2xx).
  using StatusCallback = std::function<void(int status, const std::string& body)>;

  // Takes the settings when they are usable; otherwise keeps none and returns why.
  static std::string Configure(const WebAPISettings& settings);
  static bool IsConfigured();
  // The service's address ("" when not configured); holds no secret.
  static std::string GetBaseUri();

  static void SendLeaderboardAsync(const std::string& playerName, const std::string& socialPlatformUserId,
                                   SocialPlatform socialPlatform, int score, GameModeType gameModeType);
  static void LoadLeaderboard(GameModeType gameModeType, CompleteCallback completeCallback, FailCallback failCallback);
  static void SendAircraftAsync(SocialPlatform socialPlatform, const std::string& socialPlatformUserId, int aircraftId);
  static void CheckConnectivity(CompleteCallback completeCallback, FailCallback failCallback);
  // A finished run for verification ("POST runs", body from GetRunBody); `done` always runs once,
  // on a later frame.
  static void SendRunAsync(const std::string& body, StatusCallback done);
  // The verified board of survival (dailyDay 0) or of a daily challenge's day; `player` (the
  // platform's id and user id, or empty) asks for that player's latest run on the board too.
  static void LoadVerifiedLeaderboard(GameModeType gameModeType, uint32_t dailyDay, const Parameters& player,
                                      StatusCallback done);

  // What goes on the wire, for the calls above and their tests.
  static std::string GetAuthenticationHeaderValue();
  // url?n1=v1&n2=v2 with names and values percent-encoded; `url` itself without parameters.
  static std::string GetFormattedUrlWithParameters(const std::string& url, const Parameters& parameters);
  static std::string GetIntegrityHash(const std::string& socialPlatformUserId, SocialPlatform socialPlatform,
                                      int score, GameModeType gameModeType);
  static std::string GetLeaderboardBody(const std::string& playerName, const std::string& socialPlatformUserId,
                                        SocialPlatform socialPlatform, int score, GameModeType gameModeType);

  // `record` is the run record's bytes (sent as standard Base64); dailyDay 0 for survival.
  static std::string GetRunBody(const std::string& playerName, const std::string& socialPlatformUserId,
                                SocialPlatform socialPlatform, GameModeType gameModeType, int score,
                                uint32_t survivalMillis, uint32_t dailyDay, const std::string& record);

  // No settings, and the unreachable-service line may be written again (tests).
  static void ResetForTests();
};

}  // namespace tarvik
