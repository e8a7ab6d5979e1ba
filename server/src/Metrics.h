#pragma once
// What an operator's monitoring scrapes: requests by route, method and status, a latency histogram
// per route, storage errors, and gauges of open connections, requests in flight and requests
// waiting for a database connection, in the Prometheus text format. Routes are the API's own plus
// "other", so no client can grow the set of series.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace tarvik::server {

class Metrics {
 public:
  static constexpr std::array<std::string_view, 8> kRoutes = {
      "/status", "/leaderboard", "/players/aircraft", "/metrics", "/runs", "/runs/leaderboard", "/runs/{id}", "other"};
  static constexpr std::array<double, 14> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                      0.1,    0.25,  0.5,    1,     2.5,  5,     10};

  // One answered request; `target` may carry a query, which is not part of the route.
  void Record(std::string_view target, std::string_view method, unsigned status, double seconds);
  void ConnectionTurnedAway() { ++turnedAway_; }

  struct Gauges {
    int64_t openConnections = 0;
    int64_t inFlight = 0;
    int64_t storeWaiting = 0;
    uint64_t storageErrors = 0;
  };
  std::string Render(const Gauges& gauges) const;

  static size_t RouteOf(std::string_view target);

 private:
  struct Histogram {
    std::array<std::atomic<uint64_t>, kBuckets.size()> below{};  // cumulative when rendered
    std::atomic<uint64_t> count{0};
    std::atomic<uint64_t> sumMicros{0};
  };
  mutable std::mutex mutex_;
  std::map<std::tuple<size_t, std::string, unsigned>, uint64_t> requests_;  // (route, method, status)
  std::array<Histogram, kRoutes.size()> latency_;
  std::atomic<uint64_t> turnedAway_{0};
};

}  // namespace tarvik::server
