/*
 * Hashes a byte string in one OpenSSL call and returns either lower-case hexadecimal or an error
 * text.
 */
#include "common/Sha1.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace common {

Sha1Result Sha1Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1 || length != 20) {
    char buffer[256] = "SHA-1 digest failed";
    // The preset text stays when OpenSSL has queued no error, so the caller still gets a reason.
    if (unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, buffer, sizeof buffer);
    return {std::nullopt, buffer};
  }
  static const char* digits = "0123456789abcdef";
  std::string hex;
  hex.reserve(40);
  for (unsigned int i = 0; i < length; ++i) {
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 0xf];
  }
  return {hex, {}};
}

}  // namespace common
