/*
 * Counts answered requests and their durations and writes them out as Prometheus text. Record
 * turns a request target into an index in kRoutes through RouteOf, then adds to a counter map
 * guarded by mutex_ and to that route's latency histogram, whose fields are atomics and take no
 * lock. Render reads both, adds the gauges its caller hands in and the number of connections
 * turned away, and returns one string. It resets nothing, so the counters keep rising from one
 * scrape to the next.
 */
#include "server/src/Metrics.h"

#include <cstdio>

namespace tarvik::server {

// The last entry of kRoutes is left out of the first search and is what unknown paths get, so
// "other" must stay last. For example "/runs/42?x=1" loses its query, equals no entry, has only
// digits from position 6 on and gets the index of "/runs/{id}"; "/runs/4a" gets "other".
size_t Metrics::RouteOf(std::string_view target) {
  const std::string_view path = target.substr(0, target.find('?'));
  for (size_t i = 0; i + 1 < kRoutes.size(); ++i) {
    if (path == kRoutes[i]) return i;
  }
  // One series for every run's status, whatever its number.
  if (path.size() > 6 && path.substr(0, 6) == "/runs/" && path.find_first_not_of("0123456789", 6) == std::string_view::npos) {
    for (size_t i = 0; i < kRoutes.size(); ++i) {
      if (kRoutes[i] == "/runs/{id}") return i;
    }
  }
  return kRoutes.size() - 1;
}

void Metrics::Record(std::string_view target, std::string_view method, unsigned status, double seconds) {
  const size_t route = RouteOf(target);
  // Methods a client may invent are folded, like routes.
  std::string m = method == "GET" || method == "POST" || method == "PATCH" || method == "HEAD" ? std::string(method)
                                                                                                 : std::string("other");
  {
    std::lock_guard lock(mutex_);
    // A combination met for the first time starts at zero, and is absent from the output until
    // then.
    ++requests_[{route, std::move(m), status}];
  }
  Histogram& h = latency_[route];
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    // Only the first bucket that fits is raised, because Render does the summing. A request of
    // 0.003 s adds to the 0.005 bucket alone; one of 12 s adds to none and shows only under +Inf,
    // which is taken from count.
    if (seconds <= kBuckets[i]) {
      ++h.below[i];
      break;
    }
  }
  ++h.count;
  h.sumMicros += static_cast<uint64_t>(seconds * 1e6);
}

std::string Metrics::Render(const Gauges& gauges) const {
  std::string out;
  char line[1024];
  out += "# HELP tarvik_requests_total Requests answered, by route, method and status.\n";
  out += "# TYPE tarvik_requests_total counter\n";
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, n] : requests_) {
      const auto& [route, method, status] = key;
      // The route is printed with an explicit length because a string_view need not end in a zero
      // byte.
      std::snprintf(line, sizeof line, "tarvik_requests_total{route=\"%.*s\",method=\"%s\",status=\"%u\"} %llu\n",
                    static_cast<int>(kRoutes[route].size()), kRoutes[route].data(), method.c_str(), status,
                    static_cast<unsigned long long>(n));
      out += line;
    }
  }
  out += "# HELP tarvik_request_duration_seconds Time from a whole request read to its reply handed to the writer.\n";
  out += "# TYPE tarvik_request_duration_seconds histogram\n";
  for (size_t r = 0; r < kRoutes.size(); ++r) {
    const Histogram& h = latency_[r];
    const auto route = kRoutes[r];
    uint64_t cumulative = 0;
    for (size_t i = 0; i < kBuckets.size(); ++i) {
      // Prometheus buckets include all shorter times: with 2 requests in the first bucket and 3 in
      // the second, the lines read 2 and 5.
      cumulative += h.below[i].load();
      std::snprintf(line, sizeof line, "tarvik_request_duration_seconds_bucket{route=\"%.*s\",le=\"%g\"} %llu\n",
                    static_cast<int>(route.size()), route.data(), kBuckets[i], static_cast<unsigned long long>(cumulative));
      out += line;
    }
    std::snprintf(line, sizeof line,
                  "tarvik_request_duration_seconds_bucket{route=\"%.*s\",le=\"+Inf\"} %llu\n"
                  "tarvik_request_duration_seconds_sum{route=\"%.*s\"} %.6f\n"
                  "tarvik_request_duration_seconds_count{route=\"%.*s\"} %llu\n",
                  static_cast<int>(route.size()), route.data(), static_cast<unsigned long long>(h.count.load()),
                  static_cast<int>(route.size()), route.data(), static_cast<double>(h.sumMicros.load()) / 1e6,
                  static_cast<int>(route.size()), route.data(), static_cast<unsigned long long>(h.count.load()));
    out += line;
  }
  std::snprintf(line, sizeof line,
                "# HELP tarvik_storage_errors_total Requests the storage failed (answered 503).\n"
                "# TYPE tarvik_storage_errors_total counter\n"
                "tarvik_storage_errors_total %llu\n"
                "# HELP tarvik_connections_turned_away_total Connections refused at the connection limits.\n"
                "# TYPE tarvik_connections_turned_away_total counter\n"
                "tarvik_connections_turned_away_total %llu\n",
                static_cast<unsigned long long>(gauges.storageErrors), static_cast<unsigned long long>(turnedAway_.load()));
  out += line;
  std::snprintf(line, sizeof line,
                "# HELP tarvik_connections_open Connections open now.\n# TYPE tarvik_connections_open gauge\n"
                "tarvik_connections_open %lld\n"
                "# HELP tarvik_requests_in_flight Requests being answered now.\n# TYPE tarvik_requests_in_flight gauge\n"
                "tarvik_requests_in_flight %lld\n",
                static_cast<long long>(gauges.openConnections), static_cast<long long>(gauges.inFlight));
  out += line;
  std::snprintf(line, sizeof line,
                "# HELP tarvik_store_waiting Requests waiting for a database connection or a shared commit.\n"
                "# TYPE tarvik_store_waiting gauge\ntarvik_store_waiting %lld\n",
                static_cast<long long>(gauges.storeWaiting));
  out += line;
  return out;
}

}  // namespace tarvik::server
