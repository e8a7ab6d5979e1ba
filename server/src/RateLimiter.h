#pragma once
// Token buckets per key (a client address, a player) in a fixed table, so memory stays the same
// however many distinct keys arrive. Two keys that land on one slot take it over from each other,
// which can only ever let a client through early, never hold back one that is within its rate.
// Buckets are per service instance: they are soft state that a restart may forget.
#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace tarvik::server {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst, size_t slots = 1 << 16);

  // Takes one token from the key's bucket; false when it is empty.
  bool Allow(std::string_view key, int64_t nowMicros);

 private:
  struct Bucket {
    uint64_t key = 0;
    double tokens = 0;
    int64_t last = 0;
  };
  double perMicro_;
  double burst_;
  std::vector<Bucket> buckets_;
  std::array<std::mutex, 64> locks_;
};

}  // namespace tarvik::server
