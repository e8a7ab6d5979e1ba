#pragma once
// Base64 (RFC 4648, standard alphabet, padded), as HTTP Basic authentication uses it.
#include <optional>
#include <string>
#include <string_view>

namespace common {

std::string Base64Encode(std::string_view bytes);

// Strict: the length is a multiple of four, padding only at the end, no spaces or line breaks, and
// the unused bits of the last character are zero. Anything else is not Base64 and gives nothing.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace common
