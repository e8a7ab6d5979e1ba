#pragma once
// SHA-1 (FIPS 180-4) of a byte string, so neither the game nor the service sees the crypto library.
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Sha1Result {
  std::optional<std::string> hex;  // 40 lower-case hexadecimal digits
  std::string error;               // why there is no digest
};

Sha1Result Sha1Hex(std::string_view bytes);

}  // namespace common
