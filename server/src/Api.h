#pragma once
// The web API the game talks to: "status", "leaderboard" (GET and POST) and "players/aircraft"
// (PATCH), each behind HTTP Basic authentication. Transport-free: the HTTP server hands it a
// parsed request and sends back what it returns.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/src/Clock.h"
#include "server/src/LeaderboardCache.h"
#include "server/src/Config.h"
#include "server/src/RateLimiter.h"
#include "server/src/Store.h"

namespace tarvik::server {

struct ApiRequest {
  std::string_view method;
  std::string_view target;
  std::string_view authorization;  // the header's value, or empty
  std::string_view body;
  std::string_view clientAddress;
  std::string_view acceptEncoding;  // the header's value, or empty
};

struct ApiResponse {
  unsigned status = 200;
  std::string body;  // JSON
  std::vector<std::pair<std::string, std::string>> headers;
  // Instead of `body`: a reply that many requests share (a kept list), sent without a copy.
  std::shared_ptr<const std::string> sharedBody = nullptr;
  std::string_view Body() const { return sharedBody ? std::string_view(*sharedBody) : std::string_view(body); }
};

// A reply with an "erros" array of reasons, the member the game's HTTP layer reads.
ApiResponse ErrorResponse(unsigned status, std::vector<std::string> reasons);

// A leaderboard's rows as the JSON array every list reply holds.
void AppendLeaderboardRows(std::string& out, const std::vector<LeaderboardRow>& rows);

class RunsApi;

// Equal-time comparison: the time depends only on the lengths, never on where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

class Api {
 public:
  Api(Credentials credentials, Limits limits, Store& store, const Clock& clock);
  ~Api();

  ApiResponse Handle(const ApiRequest& request);
  // The same, answered through `reply`: at once on this thread, or, for a score post, from the
  // store's thread once the score is durable. The request's texts are not used after the call.
  using Reply = std::function<void(ApiResponse)>;
  void Handle(const ApiRequest& request, Reply reply);
  // Requests the storage failed since start-up.
  uint64_t StorageErrors() const { return storageErrors_.load(); }
  Store& store() { return store_; }
  // The replayed runs' requests (POST /runs, GET /runs/N, GET /runs/leaderboard).
  RunsApi& runs() { return *runs_; }

 private:
  bool Authorized(std::string_view header) const;
  ApiResponse Leaderboard(const std::map<std::string, std::string>& query, bool gzip);
  // Nothing when `later` is given and the post went to the store, which answers through it.
  std::optional<ApiResponse> Route(const ApiRequest& request, Reply* later);
  std::optional<ApiResponse> SubmitScore(std::string_view body, Reply* later);
  ApiResponse ScoreAccepted(const ScoreSubmission& s, const SubmissionResult& result);
  ApiResponse Failed(std::exception_ptr error);
  ApiResponse SetAircraft(const std::map<std::string, std::string>& query, std::string_view body);

  Credentials credentials_;
  Limits limits_;
  Store& store_;
  const Clock& clock_;
  RateLimiter addressLimiter_;
  RateLimiter playerLimiter_;
  LeaderboardCache leaderboards_;
  std::atomic<uint64_t> storageErrors_{0};
  std::unique_ptr<RunsApi> runs_;
};

}  // namespace tarvik::server
