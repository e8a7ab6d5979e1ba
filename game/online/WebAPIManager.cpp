/*
 * Builds the URLs, bodies and authentication header for the leaderboard service and starts the
 * HTTP requests. Configure() has to accept settings first; they sit in one process-wide State next
 * to the flag that limits offline logging. Each call reads those settings, builds its request and
 * passes it to Send() or SendForStatus(), which wrap the caller's callbacks so that the outcome
 * also updates the flag. Without settings, calls that take a callback report failure through the
 * routine runner, and the fire-and-forget ones simply return.
 */
#include "online/WebAPIManager.h"

#include <nlohmann/json.hpp>

#include "HTTPRequester/RoutineRunner.h"
#include "common/Base64.h"
#include "common/PercentEncoding.h"
#include "engine/Log.h"
#include "persistence/Encrypt.h"

namespace tarvik {

using Com::Quenlow::Networking::HTTPRequester;
using Com::Quenlow::Networking::Request::WebRequest;

namespace {

struct State {
  // Empty means online play is off. When present, the settings have passed Problem() and baseUri
  // ends in "/", so endpoint names can be appended directly.
  std::optional<WebAPISettings> settings;
  // One line when the service stops answering, one when it answers again: a game offline for an
  // hour does not fill the log.
  bool reportedUnreachable = false;
};

State& S() {
  static State state;
  return state;
}

HTTPRequester::Headers AuthHeaders() { return {{"Authorization", WebAPIManager::GetAuthenticationHeaderValue()}}; }

void OnReached() {
  // Logs only on the change from unreachable to reachable, so ordinary successes stay silent.
  if (!S().reportedUnreachable) return;
  S().reportedUnreachable = false;
  engine::Log::Info("[WebAPIManager]: the leaderboard service answers again");
}

void OnUnreachable(const std::shared_ptr<WebRequest>& request) {
  // The flag is set only when the line is really written: a request that is already gone has no
  // reason to report and leaves the next failure free to log.
  if (S().reportedUnreachable || !request) return;
  S().reportedUnreachable = true;
  // The request's own reason never holds its query or headers.
  engine::Log::Warning("[WebAPIManager]: the leaderboard service at " + WebAPIManager::GetBaseUri() +
                       " did not answer (" + request->GetError() + "); the game plays offline");
}

// The caller's callbacks, with the service's state logged on the way.
WebAPIManager::CompleteCallback Reached(WebAPIManager::CompleteCallback complete) {
  return [complete = std::move(complete)](const auto& response) {
    OnReached();
    // The caller may have passed no callback, and calling an empty std::function would throw.
    if (complete) complete(response);
  };
}

// Refused calls fail on a later frame, as a call that went out would.
void FailLater(WebAPIManager::FailCallback fail) {
  if (!fail) return;
  // Callers can therefore rely on the callback never running inside their own call, whether or not
  // the service is configured. Returning Done ends the routine after one run.
  Com::Quenlow::Networking::RoutineRunner::DoRoutine([fail = std::move(fail)](float) {
    fail();
    return engine::TaskStatus::Done;
  });
}

// Starts the request, then hooks the unreachable line to it (the request must exist for the
// reason to be read, and its callbacks only come on a later frame).
template <class Start>
void Send(Start start, WebAPIManager::CompleteCallback complete, WebAPIManager::FailCallback fail) {
  // The failure callback has to exist before the request it asks about, so both share this slot,
  // which is filled once start() has returned. It holds a weak pointer because a request that owns
  // a callback owning the request would never be freed.
  auto holder = std::make_shared<std::weak_ptr<WebRequest>>();
  // start() runs before Send() returns, which is why the callers' lambdas may capture their local
  // uri and body by reference.
  auto request = start(Reached(std::move(complete)), [holder, fail = std::move(fail)] {
    OnUnreachable(holder->lock());
    if (fail) fail();
  });
  *holder = request;
}

// A request whose caller hears the status of every outcome: the reply's, or 0 for none.
template <class Start>
void SendForStatus(Start start, WebAPIManager::StatusCallback done) {
  auto holder = std::make_shared<std::weak_ptr<WebRequest>>();
  // Both callbacks need the same `done`, which can be moved only once, so they share one copy.
  auto shared = std::make_shared<WebAPIManager::StatusCallback>(std::move(done));
  auto request = start(
      [holder, shared](const Com::Quenlow::Networking::Response::HTTPResponse& response) {
        OnReached();
        const auto r = holder->lock();
        // If the request object is already gone its exact status is lost; 200 stands in, because
        // this callback means success.
        if (*shared) (*shared)(r ? r->GetHTTPStatus() : 200, response.GetRawData());
      },
      [holder, shared] {
        const auto r = holder->lock();
        // A 503 reply, for example, reaches the caller as status 503 with an empty body and counts
        // as reached; no reply gives 0 and may log the unreachable line.
        const int status = r ? r->GetHTTPStatus() : 0;
        // A service that answered with an error status is up; only silence is "offline".
        if (status == 0) {
          OnUnreachable(r);
        } else {
          OnReached();
        }
        if (*shared) (*shared)(status, std::string());
      });
  *holder = request;
}

// The members a score and a run begin with, in the service's order.
nlohmann::ordered_json PlayerScore(const std::string& playerName, const std::string& socialPlatformUserId,
                                   SocialPlatform socialPlatform, int score, GameModeType gameModeType) {
  // ordered_json keeps insertion order, whereas the plain json type would sort the members by
  // name.
  nlohmann::ordered_json body;
  body["playerName"] = playerName;
  body["socialPlatformUserId"] = socialPlatformUserId;
  body["socialPlatformId"] = static_cast<int>(socialPlatform);
  body["gameModeId"] = static_cast<int>(gameModeType);
  body["score"] = score;
  return body;
}

// The status counterpart of FailLater(): the caller sees status 0 and an empty body, just as when
// the service does not answer.
void StatusLater(WebAPIManager::StatusCallback done) {
  if (!done) return;
  Com::Quenlow::Networking::RoutineRunner::DoRoutine([done = std::move(done)](float) {
    done(0, std::string());
    return engine::TaskStatus::Done;
  });
}

}  // namespace

std::string WebAPIManager::Configure(const WebAPISettings& settings) {
  const std::string problem = settings.Problem();
  if (!problem.empty()) {
    // Refused settings also discard any accepted earlier, so a failed Configure() turns online
    // play off rather than continuing with the old service.
    S().settings.reset();
    return problem;
  }
  WebAPISettings s = settings;
  // The result can be dereferenced because Problem() has already reported any address that
  // NormaliseBaseUri() refuses.
  s.baseUri = *WebAPISettings::NormaliseBaseUri(settings.baseUri);
  S().settings = std::move(s);
  return {};
}

bool WebAPIManager::IsConfigured() { return S().settings.has_value(); }

std::string WebAPIManager::GetBaseUri() { return S().settings ? S().settings->baseUri : std::string(); }

std::string WebAPIManager::GetAuthenticationHeaderValue() {
  if (!S().settings) return {};
  // Key "a" and secret "b" are joined as "a:b" and give "Basic YTpi". The receiver splits at the
  // first colon, so the secret may contain colons but the key may not.
  return "Basic " + common::Base64Encode(S().settings->apiKey + ":" + S().settings->apiSecret);
}

std::string WebAPIManager::GetFormattedUrlWithParameters(const std::string& url, const Parameters& parameters) {
  std::string out = url;
  for (size_t i = 0; i < parameters.size(); ++i) {
    // The first parameter is introduced by "?", so `url` must not carry a query already. With "u"
    // and the pairs a=1, b=2 the result is "u?a=1&b=2".
    out += i == 0 ? "?" : "&";
    out += common::PercentEncode(parameters[i].first) + "=" + common::PercentEncode(parameters[i].second);
  }
  return out;
}

std::string WebAPIManager::GetIntegrityHash(const std::string& socialPlatformUserId, SocialPlatform socialPlatform,
                                            int score, GameModeType gameModeType) {
  if (!S().settings) return {};
  const auto& k = S().settings->integrityConstants;
  // The five constants surround and separate the four values, in the order user id, platform,
  // score, mode. For user "u7" on GameCenter with score 1500 the text is k[0] u7 k[1] 2 k[2] 1500
  // k[3], then the mode number and k[4]. Any change of order or number format changes the digest.
  // The player name takes no part in it.
  return Encrypt::SHA1(k[0] + socialPlatformUserId + k[1] + std::to_string(static_cast<int>(socialPlatform)) + k[2] +
                       std::to_string(score) + k[3] + std::to_string(static_cast<int>(gameModeType)) + k[4]);
}

std::string WebAPIManager::GetLeaderboardBody(const std::string& playerName, const std::string& socialPlatformUserId,
                                              SocialPlatform socialPlatform, int score, GameModeType gameModeType) {
  nlohmann::ordered_json body = PlayerScore(playerName, socialPlatformUserId, socialPlatform, score, gameModeType);
  body["hash"] = GetIntegrityHash(socialPlatformUserId, socialPlatform, score, gameModeType);
  // A name from the platform that is not valid UTF-8 is sent with replacement characters
  // rather than making the writer throw.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebAPIManager::SendLeaderboardAsync(const std::string& playerName, const std::string& socialPlatformUserId,
                                         SocialPlatform socialPlatform, int score, GameModeType gameModeType) {
  // With no callback to inform, an unconfigured call ends here without a trace.
  if (!S().settings) return;
  const std::string uri = S().settings->baseUri + LEADERBOARD_ENDPOINT;
  const std::string body = GetLeaderboardBody(playerName, socialPlatformUserId, socialPlatform, score, gameModeType);
  // Fire and forget: nothing of the outcome reaches the game; only the log hears of a failure.
  Send([&](auto complete, auto fail) { return HTTPRequester::DoPost(uri, body, AuthHeaders(), complete, fail, 0); },
       nullptr, nullptr);
}

void WebAPIManager::LoadLeaderboard(GameModeType gameModeType, CompleteCallback completeCallback,
                                    FailCallback failCallback) {
  if (!S().settings) {
    FailLater(std::move(failCallback));
    return;
  }
  // The query is joined by hand since an integer contains nothing that needs encoding.
  const std::string uri = S().settings->baseUri + LEADERBOARD_ENDPOINT +
                          "?gameModeId=" + std::to_string(static_cast<int>(gameModeType));
  Send([&](auto complete, auto fail) { return HTTPRequester::DoGet(uri, AuthHeaders(), complete, fail, LARGE_TIMEOUT); },
       std::move(completeCallback), std::move(failCallback));
}

void WebAPIManager::SendAircraftAsync(SocialPlatform socialPlatform, const std::string& socialPlatformUserId,
                                      int aircraftId) {
  if (!S().settings) return;
  // The platform's user id is free text, so it goes through the encoding; a "&" in it would
  // otherwise start a new parameter.
  const std::string uri = GetFormattedUrlWithParameters(
      S().settings->baseUri + PLAYER_AIRCRAFT_ENDPOINT,
      {{"socialPlatformId", std::to_string(static_cast<int>(socialPlatform))}, {"socialPlatformUserId", socialPlatformUserId}});
  nlohmann::ordered_json body;
  body["aircraftId"] = aircraftId;
  Send([&](auto complete, auto fail) { return HTTPRequester::DoPatch(uri, body.dump(), AuthHeaders(), complete, fail, 0); },
       nullptr, nullptr);
}

void WebAPIManager::CheckConnectivity(CompleteCallback completeCallback, FailCallback failCallback) {
  if (!S().settings) {
    FailLater(std::move(failCallback));
    return;
  }
  const std::string uri = S().settings->baseUri + STATUS_ENDPOINT;
  // Uses the short timeout, unlike the board requests, so a missing service is noticed sooner.
  Send([&](auto complete, auto fail) { return HTTPRequester::DoGet(uri, AuthHeaders(), complete, fail, SMALL_TIMEOUT); },
       std::move(completeCallback), std::move(failCallback));
}

std::string WebAPIManager::GetRunBody(const std::string& playerName, const std::string& socialPlatformUserId,
                                      SocialPlatform socialPlatform, GameModeType gameModeType, int score,
                                      uint32_t survivalMillis, uint32_t dailyDay, const std::string& record) {
  // A run begins with the same members as a score but carries the Base64 record in place of the
  // integrity hash.
  nlohmann::ordered_json body = PlayerScore(playerName, socialPlatformUserId, socialPlatform, score, gameModeType);
  body["survivalMillis"] = survivalMillis;
  body["dailyDay"] = dailyDay;
  // The record is raw bytes, which a JSON string cannot hold unless they happen to be valid UTF-8.
  body["record"] = common::Base64Encode(record);
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebAPIManager::SendRunAsync(const std::string& body, StatusCallback done) {
  if (!S().settings) {
    StatusLater(std::move(done));
    return;
  }
  const std::string uri = S().settings->baseUri + RUNS_ENDPOINT;
  SendForStatus(
      [&](auto complete, auto fail) { return HTTPRequester::DoPost(uri, body, AuthHeaders(), complete, fail, LARGE_TIMEOUT); },
      std::move(done));
}

void WebAPIManager::LoadVerifiedLeaderboard(GameModeType gameModeType, uint32_t dailyDay, const Parameters& player,
                                            StatusCallback done) {
  if (!S().settings) {
    StatusLater(std::move(done));
    return;
  }
  Parameters parameters{{"gameModeId", std::to_string(static_cast<int>(gameModeType))}};
  // Day 0 stands for survival and is left out of the query. VerifiedLeaderboardResponse mirrors
  // this by reading a missing dailyDay as 0.
  if (dailyDay != 0) parameters.emplace_back("dailyDay", std::to_string(dailyDay));
  // These pairs are appended as given and encoded with the rest; an empty list asks for the board
  // alone.
  parameters.insert(parameters.end(), player.begin(), player.end());
  const std::string uri = GetFormattedUrlWithParameters(S().settings->baseUri + VERIFIED_LEADERBOARD_ENDPOINT, parameters);
  SendForStatus(
      [&](auto complete, auto fail) { return HTTPRequester::DoGet(uri, AuthHeaders(), complete, fail, LARGE_TIMEOUT); },
      std::move(done));
}

// Requests still under way are not cancelled; their callbacks look up the state when they run and
// so act on the fresh one.
void WebAPIManager::ResetForTests() { S() = State{}; }

}  // namespace tarvik
