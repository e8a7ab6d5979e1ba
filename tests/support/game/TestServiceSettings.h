#pragma once
// The game's web API settings for the in-process test service on `port` (its test credentials).
#include <cstdint>
#include <string>

#include "online/WebAPISettings.h"
#include "server/tests/TestSupport.h"

namespace tarvik::test {

inline WebAPISettings TestServiceSettings(uint16_t port) {
  const auto c = server::test::TestCredentials();
  WebAPISettings s;
  s.baseUri = "http://127.0.0.1:" + std::to_string(port) + "/";
  s.apiKey = c.apiKey;
  s.apiSecret = c.apiSecret;
  for (size_t i = 0; i < 5; ++i) s.integrityConstants[i] = c.hashKeys[i];
  return s;
}

}  // namespace tarvik::test
