#pragma once
// Text digests for the web API's integrity hash.
#include <string>

namespace tarvik {

class Encrypt {
 public:
  // SHA-1 of the text's UTF-8 bytes as 40 lower-case hexadecimal digits. The digest cannot fail in
  // practice; if it ever does, the failure is logged as an error and the result is empty (never a
  // valid digest), because game code does not throw.
  static std::string SHA1(const std::string& text);
};

}  // namespace tarvik
