#pragma once
// Token buckets per key (a client address, a player) in a fixed table, so memory stays the same
// however many distinct keys arrive. Keys are hashed with a key drawn per process (SipHash-2-4), so
// nobody outside can pick two keys that meet in the table, and a key only ever takes a slot that is
// free or whose bucket has refilled completely (a full bucket is what a new key gets anyway): one
// key can never reset another's bucket. When every slot a key may use holds a key still within its
// limit, the new key waits like one over its rate.
// Buckets are per service instance: they are soft state that a restart may forget.
#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace tarvik::server {

// SipHash-2-4 of `in` under the 128-bit key (k0, k1).
uint64_t SipHash24(uint64_t k0, uint64_t k1, std::string_view in);

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst, size_t slots = 1 << 16);

  // Takes one token from the key's bucket; false when it is empty.
  bool Allow(std::string_view key, int64_t nowMicros);

  // The slots a key may use, each this many in a row from its hashed position.
  static constexpr size_t kWays = 4;

 private:
  struct Bucket {
    uint64_t key = 0;  // the key's hash; 0 marks a free slot
    double tokens = 0;
    int64_t last = 0;
  };
  uint64_t Hash(std::string_view key) const;

  double perMicro_;
  double burst_;
  uint64_t k0_ = 0, k1_ = 0;
  std::vector<Bucket> buckets_;
  std::array<std::mutex, 64> locks_;
};

}  // namespace tarvik::server
