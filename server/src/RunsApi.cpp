/*
 * Answers the endpoints under /runs: posting a run, asking for one run's status and reading a
 * board of verified runs. Handle picks the endpoint by path and method. Post checks the body,
 * applies the player's rate limit and hands the run to the store; Board reads the store unless one
 * of three caches still has the reply. A verified run has to be reported through OnRunVerified, or
 * a cached board may go on showing the old list until it expires.
 */
#include "server/src/RunsApi.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "common/Base64.h"

namespace tarvik::server {

namespace {

using ordered_json = nlohmann::ordered_json;

// Writes compact JSON. Invalid UTF-8 in a string becomes the replacement character, where dump
// would by default throw.
ApiResponse Json(unsigned status, const ordered_json& j) {
  return {status, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
}

ordered_json RunJson(const RunStatus& r) {
  ordered_json j;
  j["runId"] = r.id;
  j["status"] = r.status;
  j["gameModeId"] = r.gameModeId;
  j["dailyDay"] = r.dailyDay;
  j["score"] = r.score;
  j["survivalMillis"] = r.survivalMillis;
  if (r.status == "refused") j["reason"] = r.reason;
  return j;
}

// A plausible YYYYMMDD: the boards are kept for every day, but only dates can name one.
bool IsDateNumber(int64_t d) {
  // For 20250314, d / 100 % 100 gives month 3 and d % 100 gives day 14. Days may run to 31
  // whatever the month.
  const int64_t month = d / 100 % 100, day = d % 100;
  return d >= 19700101 && d <= 99991231 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

ApiResponse MethodNotAllowed(const char* what, const char* allow) {
  auto r = ErrorResponse(405, {std::string(what) + " answers " + allow});
  // HTTP requires a 405 reply to name the allowed methods in an Allow header.
  r.headers.emplace_back("Allow", allow);
  return r;
}

}  // namespace

// Gives 64 lower-case digits, the high half of each byte first, and throws std::runtime_error if
// OpenSSL reports a failure.
std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

// The setting is in milliseconds and the caches count microseconds, hence the factor of 1000.
RunsApi::RunsApi(const Limits& limits, Store& store, const Clock& clock, RateLimiter& playerLimiter)
    : limits_(limits),
      store_(store),
      clock_(clock),
      playerLimiter_(playerLimiter),
      survival_(limits.leaderboardCacheMs * 1000),
      today_(limits.leaderboardCacheMs * 1000),
      yesterday_(limits.leaderboardCacheMs * 1000) {}

ApiResponse RunsApi::Handle(std::string_view method, const Target& target, std::string_view body, bool gzip) {
  const std::string& path = target.path;
  if (path == "/runs") {
    if (method == "POST") return Post(body);
    return MethodNotAllowed("runs", "POST");
  }
  if (path == "/runs/leaderboard") {
    if (method == "GET") return Board(target.query, gzip);
    return MethodNotAllowed("runs/leaderboard", "GET");
  }
  // The caller must send only paths that begin with "/runs/" this far: six characters are dropped
  // without being looked at, and substr throws when there are fewer.
  const std::string_view id = std::string_view(path).substr(6);  // after "/runs/"
  if (!ReadDecimal(id)) return ErrorResponse(404, {"no such endpoint"});
  if (method == "GET") return Status(id);
  return MethodNotAllowed("runs/N", "GET");
}

ApiResponse RunsApi::Post(std::string_view body) {
  Errors errors;
  auto run = ReadRunBody(body, limits_, errors);
  if (!run) return ErrorResponse(400, errors);
  // Read once, so that the day check, the rate limit and the stored time agree even around
  // midnight.
  const int64_t now = clock_.NowMicros();
  if (run->gameModeId == kSurvivalModeId && run->dailyDay != 0) {
    return ErrorResponse(400, {"\"dailyDay\" must be 0 for a survival run"});
  }
  if (run->gameModeId == kDailyModeId) {
    // The day a run was flown is the player's claim; a day's board takes runs only while it is
    // today or yesterday, so a player late by a time zone or a slow upload still gets in.
    const int64_t today = UtcDateNumber(now), yesterday = UtcDateNumber(now - kMicrosPerDay);
    if (run->dailyDay != today && run->dailyDay != yesterday) {
      return ErrorResponse(400, {"\"dailyDay\" " + std::to_string(run->dailyDay) + " is neither today (" +
                                 std::to_string(today) + ") nor yesterday (" + std::to_string(yesterday) + ") in UTC"});
    }
  }
  // Comes after the checks, so a malformed body costs the player no token. Two players cannot
  // share a key: everything before the first colon is the platform number.
  if (!playerLimiter_.Allow(std::to_string(run->socialPlatformId) + ":" + run->socialPlatformUserId, now)) {
    auto r = ErrorResponse(429, {"too many requests; slow down"});
    r.headers.emplace_back("Retry-After", "1");
    return r;
  }
  RunSubmission s;
  s.player = {run->socialPlatformId, run->socialPlatformUserId};
  s.playerName = run->playerName;
  s.gameModeId = run->gameModeId;
  s.dailyDay = run->dailyDay;
  s.score = run->score;
  s.survivalMillis = run->survivalMillis;
  s.recordSha256 = Sha256Hex(run->record);
  s.recordBase64 = common::Base64Encode(run->record);
  s.atMicros = now;
  const auto posted = store_.PostRun(s);
  // When the store created no new run, the reply describes the run it returned, in its present
  // state, and onPosted_ is not called.
  if (!posted.created) return Json(200, RunJson(posted.run));
  // (A player who had no name until now and is already on a verified board shows it once the
  // cached list expires; dropping the lists on every post would keep them from being cached.)
  if (onPosted_) onPosted_();
  return Json(202, ordered_json{{"runId", posted.run.id}, {"status", "pending"}});
}

ApiResponse RunsApi::Status(std::string_view idText) {
  const auto id = ReadDecimal(idText);
  // Zero and negative numbers get the 404 without a look in the store.
  const auto run = id && *id > 0 ? store_.FindRun(*id) : std::nullopt;
  if (!run) return ErrorResponse(404, {"no run " + std::string(idText)});
  return Json(200, RunJson(*run));
}

// Gives the cache for a board, or null for a daily board of any day but today and yesterday, which
// is then read from the store on every request. At midnight UTC the board of the day just ended
// passes from today_ to yesterday_ and is made anew there, since the caches share no entries.
// gameModeId must already be known to be survival or daily.
LeaderboardCache* RunsApi::CacheFor(int64_t gameModeId, int64_t dailyDay, int64_t now) {
  if (gameModeId == kSurvivalModeId) return &survival_;
  if (dailyDay == UtcDateNumber(now)) return &today_;
  if (dailyDay == UtcDateNumber(now - kMicrosPerDay)) return &yesterday_;
  return nullptr;
}

ApiResponse RunsApi::Board(const std::map<std::string, std::string>& query, bool gzip) {
  Errors errors;
  // The day starts at 0, the value survival runs are posted with, and keeps it unless a daily
  // board is asked for.
  std::optional<int64_t> mode, day = 0;
  if (const auto m = query.find("gameModeId"); m == query.end()) {
    errors.push_back("the query parameter \"gameModeId\" is missing");
  } else if (mode = ReadDecimal(m->second); !mode || (*mode != kSurvivalModeId && *mode != kDailyModeId)) {
    errors.push_back("\"gameModeId\" must be 1 (survival) or 3 (daily)");
  }
  const auto d = query.find("dailyDay");
  // A missing or unknown mode equals neither constant, so no complaint about the day is added to
  // the one about the mode.
  if (mode == kDailyModeId) {
    if (d == query.end()) {
      errors.push_back("the query parameter \"dailyDay\" is missing (YYYYMMDD)");
    } else if (day = ReadDecimal(d->second); !day || !IsDateNumber(*day)) {
      errors.push_back("\"dailyDay\" must be a date written YYYYMMDD");
    }
  } else if (mode == kSurvivalModeId && d != query.end() && d->second != "0") {
    errors.push_back("\"dailyDay\" belongs to daily boards (gameModeId 3)");
  }
  // Optional: the asking player's latest run on this board, to mark a score still pending.
  const auto p = query.find("socialPlatformId");
  const auto u = query.find("socialPlatformUserId");
  std::optional<int64_t> platform;
  // True when exactly one of the two is given.
  if ((p == query.end()) != (u == query.end())) {
    errors.push_back("\"socialPlatformId\" and \"socialPlatformUserId\" go together");
  } else if (p != query.end()) {
    if (platform = ReadDecimal(p->second); !platform || !IsKnownSocialPlatform(*platform)) {
      errors.push_back("\"socialPlatformId\" must be 1 or 2");
    }
    // The result can be ignored: a failure leaves its reason in errors, which is tested next.
    CheckText("\"socialPlatformUserId\"", u->second, limits_.maxUserIdBytes, false, errors);
  }
  if (!errors.empty()) return ErrorResponse(400, errors);

  const int64_t now = clock_.NowMicros();
  // Finding and keeping a reply use the same moment, so a request that runs across midnight stays
  // with one cache.
  LeaderboardCache* cache = CacheFor(*mode, *day, now);
  std::shared_ptr<const LeaderboardCache::Reply> reply = cache ? cache->Find(*mode, *day, now) : nullptr;
  if (!reply) {
    // Must come before the store is read. If a run is verified after that read began, the
    // generation has moved on and Put returns the reply without keeping it.
    const uint64_t generation = cache ? cache->Generation() : 0;
    Leaderboard board;
    board.global = store_.ReadVerifiedBoard(*mode, *day, limits_.leaderboardLength);
    std::string body;
    // An estimate that saves regrowing the string; longer rows only cost another allocation.
    body.reserve(96 * board.global.size() + 80);
    body += "{\"gameModeId\":" + std::to_string(*mode);
    if (*mode == kDailyModeId) body += ",\"dailyDay\":" + std::to_string(*day);
    body += ",\"leaderboardItems\":";
    AppendLeaderboardRows(body, board.global);
    body += '}';
    if (cache) {
      // One list: it is given as both of the cache's lists, so a score changes it the same way.
      board.weekly = board.global;
      reply = cache->Put(*mode, *day, now, generation, board, limits_.leaderboardLength, std::move(body));
    } else {
      // Serves this request alone. Having no compressed form, it goes out plain even to a client
      // that takes gzip.
      reply = std::make_shared<LeaderboardCache::Reply>(LeaderboardCache::Reply{std::move(body), {}});
    }
  }
  ApiResponse response;
  response.headers.emplace_back("Vary", "Accept-Encoding");
  if (platform) {
    // Per player, so never cached or compressed.
    std::string body = reply->body;
    // Works on a copy, since the cached reply is shared with other requests. The closing brace is
    // taken off so that one more member fits in, and is put back below: {...} becomes
    // {...,"playerRun":null} for a player with no run on this board.
    body.pop_back();
    body += ",\"playerRun\":";
    const auto latest = store_.LatestRun({*platform, u->second}, *mode, *day);
    if (latest) {
      body += ordered_json{{"runId", latest->id}, {"status", latest->status}, {"score", latest->score}}.dump();
    } else {
      body += "null";
    }
    body += '}';
    response.body = std::move(body);
  } else if (gzip && !reply->gzipped.empty()) {
    response.body = reply->gzipped;
    response.headers.emplace_back("Content-Encoding", "gzip");
  } else {
    response.body = reply->body;
  }
  return response;
}

void RunsApi::OnRunVerified(int64_t gameModeId, int64_t dailyDay, int64_t playerId, int64_t score) {
  // All three are told, since which of them holds a day's board depends on when it was asked for.
  for (auto* cache : {&survival_, &today_, &yesterday_}) cache->OnScore(gameModeId, dailyDay, playerId, score);
}

void RunsApi::OnPlayerChanged(int64_t playerId) {
  for (auto* cache : {&survival_, &today_, &yesterday_}) cache->OnPlayerChanged(playerId);
}

}  // namespace tarvik::server
