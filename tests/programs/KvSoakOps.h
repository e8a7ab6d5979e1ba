#pragma once
// The deterministic preference writes shared by the kill-soak writer (tests/programs/kv_writer.cpp)
// and the test that checks what survived: write number n always writes the same key and value.
#include <cstdint>
#include <memory>
#include <string>

namespace tarvik::soak {

inline uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

enum class ValueType { Int, Float, String };

struct KvOp {
  std::string key;
  ValueType type;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

inline constexpr int kKeys = 64;

inline KvOp PrefsOp(uint64_t n) {
  uint64_t h = Mix(n + 1);
  int k = static_cast<int>(h % kKeys);
  KvOp op;
  op.type = static_cast<ValueType>(k % 3);
  op.key = "soak_" + std::to_string(k);
  switch (op.type) {
    case ValueType::Int: op.intValue = static_cast<int>(static_cast<uint32_t>(h >> 16)); break;
    case ValueType::Float: op.floatValue = static_cast<float>(n % 1000000) + 0.25f; break;
    case ValueType::String: {
      // Mostly short texts, now and then one that spans many database pages.
      size_t length = (h >> 8) % 16 == 0 ? 40000 + (h >> 20) % 60000 : (h >> 20) % 3000;
      std::string body(length, static_cast<char>('a' + n % 26));
      op.stringValue = "begin:" + std::to_string(n) + ":" + body + ":end:" + std::to_string(n);
      break;
    }
  }
  return op;
}

}  // namespace tarvik::soak
