/*
 * Refills a key's bucket from the time since its last refill, then takes one token, under one of
 * 64 mutexes that slots share by index.
 */
#include "server/src/RateLimiter.h"

#include <algorithm>
#include <functional>
#include <string>

namespace tarvik::server {

RateLimiter::RateLimiter(double perSecond, double burst, size_t slots)
    : perMicro_(perSecond / 1e6), burst_(burst), buckets_(slots == 0 ? 1 : slots) {}

bool RateLimiter::Allow(std::string_view key, int64_t nowMicros) {
  // 0 marks a free slot, so no real key hashes to it.
  const uint64_t hash = std::hash<std::string_view>{}(key) | 1;
  const size_t slot = hash % buckets_.size();
  std::lock_guard lock(locks_[slot % locks_.size()]);
  Bucket& b = buckets_[slot];
  if (b.key != hash) {
    b = {hash, burst_, nowMicros};
  } else if (nowMicros > b.last) {
    // At 2 per second, 500000 microseconds add one token; fractions are kept, and burst_ caps the
    // sum.
    b.tokens = std::min(burst_, b.tokens + static_cast<double>(nowMicros - b.last) * perMicro_);
    b.last = nowMicros;
  }
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace tarvik::server
