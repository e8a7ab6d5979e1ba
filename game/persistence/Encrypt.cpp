/*
 * Looks at the digest's optional hex before dereferencing it, so a missing digest becomes a log
 * line and an empty string.
 */
#include "persistence/Encrypt.h"

#include "engine/Log.h"
#include "common/Sha1.h"

namespace tarvik {

std::string Encrypt::SHA1(const std::string& text) {
  auto result = common::Sha1Hex(text);
  if (!result.hex) {
    engine::Log::Error("[Encrypt]: {SHA1} " + result.error);
    return {};
  }
  return *result.hex;
}

}  // namespace tarvik
