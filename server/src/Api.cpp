/*
 * Turns a parsed request into a JSON reply. Route takes it through the address limit, the
 * credentials check and the target reader, in that order, then picks a handler by path and method;
 * what a handler throws becomes a 503 or 500 in Failed. Leaderboard reads are answered from
 * leaderboards_ and go to the store on a miss, while score posts and aircraft updates write to the
 * store first and tell leaderboards_ and runs_ afterwards. A score post given a callback is
 * answered later, from the store's callback, so ScoreAccepted and Failed can run on another thread
 * than Route.
 */
#include "server/src/Api.h"

#include <nlohmann/json.hpp>

#include "common/Base64.h"
#include "common/Sha1.h"
#include "server/src/Log.h"
#include "server/src/RequestReader.h"
#include "server/src/RunsApi.h"

namespace tarvik::server {

namespace {

using ordered_json = nlohmann::ordered_json;

// Compact output with UTF-8 left as it is. The replace handler turns an invalid byte sequence into
// U+FFFD, where the default handler would throw while a reply is being built.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

ordered_json PlayerJson(const PlayerRecord& p) { return {{"id", p.id}, {"name", p.name}}; }

// Names reach the store only through the JSON reader, which accepts valid UTF-8 alone, so quoting
// and control characters are all that need escaping.
void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed, and would pass
    // the "< 0x20" test below as a control character.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

// The lists are written straight into text: building a JSON tree of a thousand rows first took
// most of a leaderboard request's time.
void AppendRows(std::string& out, const std::vector<LeaderboardRow>& rows) {
  // The comma goes before each row but the first, so an empty list gives [] and no trailing comma
  // can appear.
  out += '[';
  bool first = true;
  for (const auto& r : rows) {
    if (!first) out += ',';
    first = false;
    out += "{\"player\":{\"id\":";
    out += std::to_string(r.player.id);
    out += ",\"name\":";
    AppendString(out, r.player.name);
    out += "},\"score\":";
    out += std::to_string(r.score);
    out += ",\"aircraftId\":";
    out += std::to_string(r.player.aircraftId);
    out += '}';
  }
  out += ']';
}

ApiResponse Json(unsigned status, const ordered_json& j) { return {status, Dump(j), {}}; }

// The platform number holds no colon, so the first one ends it and two different pairs cannot
// share a key: platform 1 with user "2:x" gives "1:2:x", platform 12 with user "x" gives "12:x".
std::string PlayerRateKey(int64_t platform, const std::string& userId) {
  return std::to_string(platform) + ":" + userId;
}

// Shared by the address and player limits, so both refusals look the same to the client.
// Retry-After counts seconds.
ApiResponse TooManyRequests() {
  auto r = ErrorResponse(429, {"too many requests; slow down"});
  r.headers.emplace_back("Retry-After", "1");
  return r;
}

}  // namespace

void AppendLeaderboardRows(std::string& out, const std::vector<LeaderboardRow>& rows) { AppendRows(out, rows); }

ApiResponse ErrorResponse(unsigned status, std::vector<std::string> reasons) {
  return Json(status, ordered_json{{"erros", std::move(reasons)}});
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  const size_t n = a.size() > b.size() ? a.size() : b.size();
  // Unequal lengths start with a difference already set, because the shorter text is padded with
  // zeros below: "a" and "a" followed by a zero byte would otherwise compare equal. volatile keeps
  // the compiler from ending the loop early once a difference is found.
  volatile unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff = static_cast<unsigned char>(diff | (x ^ y));
  }
  return diff == 0;
}

// Members are initialised in the order the class declares them, and runs_ is declared last, so the
// limits, store, clock and player limiter passed to it already exist. The cache time is set in
// milliseconds and handed on in microseconds, the clock's unit.
Api::Api(Credentials credentials, Limits limits, Store& store, const Clock& clock)
    : credentials_(std::move(credentials)),
      limits_(limits),
      store_(store),
      clock_(clock),
      addressLimiter_(limits.addressRatePerSecond, limits.addressBurst),
      playerLimiter_(limits.playerRatePerSecond, limits.playerBurst),
      leaderboards_(limits.leaderboardCacheMs * 1000),
      runs_(std::make_unique<RunsApi>(limits_, store_, clock_, playerLimiter_)) {}

// Defined here and not in the header, where RunsApi is only declared: unique_ptr needs the full
// type to delete it.
Api::~Api() = default;

bool Api::Authorized(std::string_view header) const {
  // The scheme name is case-insensitive (RFC 7617); one space before the credentials.
  if (header.size() < 6) return false;
  std::string scheme(header.substr(0, 6));
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "basic ") return false;
  std::string_view encoded = header.substr(6);
  while (!encoded.empty() && encoded.front() == ' ') encoded.remove_prefix(1);
  while (!encoded.empty() && encoded.back() == ' ') encoded.remove_suffix(1);
  const auto decoded = common::Base64Decode(encoded);
  if (!decoded) return false;
  // The first colon splits the pair, so the secret may hold colons but the key may not: "k:a:b" is
  // key "k" and secret "a:b". ValidateCredentials refuses a key with a colon for this reason.
  const auto colon = decoded->find(':');
  if (colon == std::string::npos) return false;
  // Both halves are always compared, so a right key with a wrong secret takes as long as neither.
  const bool keyOk = ConstantTimeEquals(std::string_view(*decoded).substr(0, colon), credentials_.apiKey);
  const bool secretOk = ConstantTimeEquals(std::string_view(*decoded).substr(colon + 1), credentials_.apiSecret);
  return keyOk & secretOk;
}

// SubmitScore returns nothing only when it is given a callback, so with a null one there is a
// reply to dereference.
ApiResponse Api::Handle(const ApiRequest& request) { return *Route(request, nullptr); }

void Api::Handle(const ApiRequest& request, Reply reply) {
  // An empty result means the callback has been moved into the store's pending work, which will
  // answer; calling it here as well would be wrong.
  if (auto now = Route(request, &reply)) reply(std::move(*now));
}

// Rethrows the stored exception to sort it by type. It serves both Route's catch block and the
// store's callback, which may run on different threads, hence the atomic counter. The details go
// to the log and the client gets a fixed text.
ApiResponse Api::Failed(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const StoreError& e) {
    ++storageErrors_;
    LogLine(std::string("[Api]: {Handle} storage failed: ") + e.what());
    auto r = ErrorResponse(503, {"the leaderboard's storage is unavailable; try again later"});
    r.headers.emplace_back("Retry-After", "5");
    return r;
  } catch (const std::exception& e) {
    // A fault of ours, never the client's: logged and answered, the service goes on.
    LogLine(std::string("[Api]: {Handle} ") + e.what());
  } catch (...) {
    LogLine("[Api]: {Handle} unknown failure");
  }
  return ErrorResponse(500, {"the service failed to answer; try again later"});
}

std::optional<ApiResponse> Api::Route(const ApiRequest& request, Reply* later) {
  const int64_t now = clock_.NowMicros();
  // Addresses are limited before the password is checked, so guessing it is slow too.
  if (!addressLimiter_.Allow(request.clientAddress, now)) return TooManyRequests();
  if (!Authorized(request.authorization)) {
    auto r = ErrorResponse(401, {"missing or wrong credentials"});
    r.headers.emplace_back("WWW-Authenticate", "Basic realm=\"tarvik\", charset=\"UTF-8\"");
    return r;
  }
  Errors errors;
  const auto target = ReadTarget(request.target, errors);
  if (!target) return ErrorResponse(400, errors);

  const std::string& path = target->path;
  const std::string_view method = request.method;
  try {
    // A known path with the wrong method gets 405 and an Allow header that must list the methods
    // handled just above it; an unknown path falls through to the 404 at the end.
    if (path == "/status") {
      if (method == "GET") return Json(200, ordered_json{{"status", "ok"}});
      auto r = ErrorResponse(405, {"status answers GET"});
      r.headers.emplace_back("Allow", "GET");
      return r;
    }
    if (path == "/leaderboard") {
      if (method == "GET") return Leaderboard(target->query, AcceptsGzip(request.acceptEncoding));
      if (method == "POST") return SubmitScore(request.body, later);
      auto r = ErrorResponse(405, {"leaderboard answers GET and POST"});
      r.headers.emplace_back("Allow", "GET, POST");
      return r;
    }
    if (path == "/players/aircraft") {
      if (method == "PATCH") return SetAircraft(target->query, request.body);
      auto r = ErrorResponse(405, {"players/aircraft answers PATCH"});
      r.headers.emplace_back("Allow", "PATCH");
      return r;
    }
    // rfind with position 0 is a prefix test: "/runs/12" matches, "/runsx" does not.
    if (path == "/runs" || path.rfind("/runs/", 0) == 0) {
      return runs_->Handle(method, *target, request.body, AcceptsGzip(request.acceptEncoding));
    }
  } catch (...) {
    return Failed(std::current_exception());
  }
  return ErrorResponse(404, {"no such endpoint"});
}

ApiResponse Api::Leaderboard(const std::map<std::string, std::string>& query, bool gzip) {
  const auto found = query.find("gameModeId");
  if (found == query.end()) return ErrorResponse(400, {"the query parameter \"gameModeId\" is missing"});
  const auto mode = ReadDecimal(found->second);
  if (!mode || !IsKnownGameMode(*mode)) return ErrorResponse(400, {"\"gameModeId\" must be 1 or 2"});
  // One reading of the clock serves the week, the lookup and the store into the cache, so a
  // request that crosses Monday midnight cannot mix two weeks.
  const int64_t now = clock_.NowMicros();
  const int64_t week = IsoWeekStartDay(now);
  std::shared_ptr<const LeaderboardCache::Reply> reply = leaderboards_.Find(*mode, week, now);
  if (!reply) {
    // Must be read before the store is queried: it tells Put which state of the cache the rows
    // belong to. A number taken after the query could cover changes that the rows lack.
    const uint64_t generation = leaderboards_.Generation();
    const auto board = store_.ReadLeaderboard(*mode, week, limits_.leaderboardLength);
    std::string body;
    // An estimate that spares regrowth: two full lists of 1000 rows reserve 96 * 2000 + 80 =
    // 192,080 bytes. Longer names still fit, at the price of a reallocation.
    body.reserve(96 * (board.global.size() + board.weekly.size()) + 80);
    body += "{\"gameModeId\":" + std::to_string(*mode) + ",\"leaderboardItems\":";
    AppendRows(body, board.global);
    body += ",\"weeklyLeaderboardItems\":";
    AppendRows(body, board.weekly);
    body += '}';
    reply = leaderboards_.Put(*mode, week, now, generation, board, limits_.leaderboardLength, std::move(body));
  }
  ApiResponse response;
  // Sent with the plain reply too, since a shared HTTP cache must not hand the gzipped form to a
  // client that did not ask for it.
  response.headers.emplace_back("Vary", "Accept-Encoding");
  if (gzip && !reply->gzipped.empty()) {
    // The pointer aims at one string inside the cached reply but shares ownership of the whole, so
    // the text lives until it is sent even if the cache drops the entry.
    response.sharedBody = std::shared_ptr<const std::string>(reply, &reply->gzipped);
    response.headers.emplace_back("Content-Encoding", "gzip");
  } else {
    response.sharedBody = std::shared_ptr<const std::string>(reply, &reply->body);
  }
  return response;
}

std::optional<ApiResponse> Api::SubmitScore(std::string_view body, Reply* later) {
  Errors errors;
  const auto score = ReadScoreBody(body, limits_, errors);
  if (!score) return ErrorResponse(400, errors);
  // The hash is recomputed from the parsed values and the shared constants. This comes before the
  // player's limit, so a post with a wrong hash does not use up the allowance of the player it
  // names.
  const auto expected = common::Sha1Hex(IntegrityText(credentials_.hashKeys, *score));
  if (!expected.hex) {
    LogLine("[Api]: {SubmitScore} " + expected.error);
    return ErrorResponse(500, {"the hash could not be checked"});
  }
  if (!ConstantTimeEquals(*expected.hex, score->hash)) {
    return ErrorResponse(400, {"\"hash\" does not match the submitted values"});
  }
  const int64_t now = clock_.NowMicros();
  if (!playerLimiter_.Allow(PlayerRateKey(score->socialPlatformId, score->socialPlatformUserId), now)) {
    return TooManyRequests();
  }
  ScoreSubmission s;
  s.player = {score->socialPlatformId, score->socialPlatformUserId};
  s.playerName = score->playerName;
  s.gameModeId = score->gameModeId;
  s.score = score->score;
  s.atMicros = now;
  s.weekStartDay = IsoWeekStartDay(now);
  if (!later) return ScoreAccepted(s, store_.SubmitScore(s));
  // The submission is captured by copy because this function returns before the callback runs. The
  // callback also uses this, so the Api must outlive the store's pending posts.
  store_.SubmitScoreAsync(s, [this, s, reply = std::move(*later)](SubmissionResult result, std::exception_ptr error) {
    reply(error ? Failed(error) : ScoreAccepted(s, result));
  });
  return std::nullopt;
}

// The lists learn of the score before its poster is answered, so the poster's next read shows it.
ApiResponse Api::ScoreAccepted(const ScoreSubmission& s, const SubmissionResult& result) {
  leaderboards_.OnScore(s.gameModeId, s.weekStartDay, result.player.id, s.score);
  runs_->OnPlayerChanged(result.player.id);  // the verified boards show the latest name too
  ordered_json j;
  j["player"] = PlayerJson(result.player);
  j["gameModeId"] = s.gameModeId;
  // The store's figure, which may differ from the score just posted.
  j["bestScore"] = result.bestScore;
  return Json(200, j);
}

// Collects the problems of the query and the body together, so one 400 reply can name them all.
ApiResponse Api::SetAircraft(const std::map<std::string, std::string>& query, std::string_view body) {
  Errors errors;
  std::optional<int64_t> platform;
  const auto p = query.find("socialPlatformId");
  if (p == query.end()) {
    errors.push_back("the query parameter \"socialPlatformId\" is missing");
  } else if (platform = ReadDecimal(p->second); !platform || !IsKnownSocialPlatform(*platform)) {
    errors.push_back("\"socialPlatformId\" must be 1 or 2");
  }
  const auto u = query.find("socialPlatformUserId");
  if (u == query.end()) {
    errors.push_back("the query parameter \"socialPlatformUserId\" is missing");
  } else {
    CheckText("\"socialPlatformUserId\"", u->second, limits_.maxUserIdBytes, false, errors);
  }
  const auto aircraft = ReadAircraftBody(body, errors);
  // The dereferences below depend on this check: a missing or unknown platform and a missing user
  // id each leave an error behind, and so must the body reader when it returns nothing.
  if (!errors.empty()) return ErrorResponse(400, errors);
  // The same key as for score posts, so both kinds of request draw on one allowance.
  if (!playerLimiter_.Allow(PlayerRateKey(*platform, u->second), clock_.NowMicros())) return TooManyRequests();
  const auto player = store_.SetAircraft({*platform, u->second}, *aircraft);
  // Told after the store has the change, since list rows carry the aircraft: dropping them earlier
  // would let a read in between keep the old one.
  leaderboards_.OnPlayerChanged(player.id);
  runs_->OnPlayerChanged(player.id);
  ordered_json j;
  j["player"] = PlayerJson(player);
  j["aircraftId"] = player.aircraftId;
  return Json(200, j);
}

}  // namespace tarvik::server
