#pragma once
// Percent-encoding (RFC 3986) of URL query names and values.
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") becomes %XX with
// upper-case hexadecimal digits.
std::string PercentEncode(std::string_view bytes);

// "%XX" (either case) becomes its byte; every other character stands for itself, "+" included.
// A "%" not followed by two hexadecimal digits makes the text invalid and gives nothing.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace common
