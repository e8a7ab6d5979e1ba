/*
 * Decides whether a key may act now, by hashing it to a small group of slots and keeping a token
 * bucket in one of them. Allow locks the group's stripe, finds the key's bucket or claims a spare
 * slot, refills it for the time passed and takes a token. Refilling happens only when a bucket is
 * looked at, so no background work is needed. The hash key drawn in the constructor must stay the
 * same afterwards, or stored buckets would no longer be found.
 */
#include "server/src/RateLimiter.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace tarvik::server {

namespace {

constexpr uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

}  // namespace

// SipHash-2-4 (Aumasson and Bernstein), the keyed hash made for hash tables fed by outsiders.
uint64_t SipHash24(uint64_t k0, uint64_t k1, std::string_view in) {
  uint64_t v0 = 0x736f6d6570736575ULL ^ k0, v1 = 0x646f72616e646f6dULL ^ k1;
  uint64_t v2 = 0x6c7967656e657261ULL ^ k0, v3 = 0x7465646279746573ULL ^ k1;
  auto round = [&] {
    v0 += v1;
    v1 = Rotl(v1, 13);
    v1 ^= v0;
    v0 = Rotl(v0, 32);
    v2 += v3;
    v3 = Rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = Rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = Rotl(v1, 17);
    v1 ^= v2;
    v2 = Rotl(v2, 32);
  };
  const size_t whole = in.size() / 8 * 8;
  for (size_t i = 0; i < whole; i += 8) {
    uint64_t m = 0;
    for (int b = 7; b >= 0; --b) m = (m << 8) | static_cast<unsigned char>(in[i + static_cast<size_t>(b)]);
    v3 ^= m;
    round();
    round();
    v0 ^= m;
  }
  // The last block holds the 0 to 7 leftover bytes, lowest first, with the length modulo 256 in
  // its top byte, so even empty input mixes in one block.
  uint64_t last = static_cast<uint64_t>(in.size() & 0xff) << 56;
  for (size_t i = whole; i < in.size(); ++i) last |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * (i - whole));
  v3 ^= last;
  round();
  round();
  v0 ^= last;
  v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) round();
  return v0 ^ v1 ^ v2 ^ v3;
}

RateLimiter::RateLimiter(double perSecond, double burst, size_t slots)
    : perMicro_(perSecond / 1e6), burst_(burst), buckets_(slots == 0 ? 1 : slots) {
  std::random_device random;
  k0_ = (static_cast<uint64_t>(random()) << 32) ^ random();
  k1_ = (static_cast<uint64_t>(random()) << 32) ^ random();
}

uint64_t RateLimiter::Hash(std::string_view key) const {
  // 0 marks a free slot, so no real key hashes to it.
  return SipHash24(k0_, k1_, key) | 1;
}

bool RateLimiter::Allow(std::string_view key, int64_t nowMicros) {
  const uint64_t hash = Hash(key);
  const size_t n = buckets_.size();
  // Rounding down makes groups that do not overlap: with 10 slots and 4 ways, position 6 starts at
  // slot 4, and position 9 starts at slot 8, where only two slots remain.
  const size_t ways = std::min(kWays, n);
  // The key's slots lie in one lock's stripe, so the search and the update are one step.
  const size_t first = (hash % n) / ways * ways;
  std::lock_guard lock(locks_[(first / ways) % locks_.size()]);
  auto refill = [&](Bucket& b) {
    // A clock that stands still or steps back changes nothing. At 5 per second, 200000
    // microseconds add one token.
    if (nowMicros > b.last) {
      b.tokens = std::min(burst_, b.tokens + static_cast<double>(nowMicros - b.last) * perMicro_);
      b.last = nowMicros;
    }
  };
  Bucket* mine = nullptr;
  Bucket* spare = nullptr;
  for (size_t i = first; i < first + ways && i < n; ++i) {
    Bucket& b = buckets_[i];
    if (b.key == hash) {
      mine = &b;
      break;
    }
    // The key's own bucket may still lie further on, so the search continues after a spare is
    // found.
    if (spare != nullptr) continue;
    if (b.key == 0) {
      spare = &b;
    } else {
      refill(b);
      if (b.tokens >= burst_) spare = &b;  // idle long enough that forgetting it changes nothing
    }
  }
  if (mine == nullptr) {
    if (spare == nullptr) return false;
    *spare = {hash, burst_, nowMicros};
    mine = spare;
  }
  refill(*mine);
  if (mine->tokens < 1) return false;
  mine->tokens -= 1;
  return true;
}

}  // namespace tarvik::server
