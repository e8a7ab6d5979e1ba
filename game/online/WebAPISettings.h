#pragma once
// Where the game's leaderboard service is and the credentials it shares with the game: read at
// start-up, never compiled in, never logged. The file is the service's own "name = value"
// settings file, so one file serves both sides: the game reads api_key, api_secret and
// hash_k1..hash_k5, and takes its address from address, port and tls_certificate unless told
// the URL; the service's other names are the service's and are passed over.
#include <array>
#include <optional>
#include <string>

namespace tarvik {

struct WebAPISettings {
  std::string baseUri;  // scheme, host, optional port and path, ending in "/"
  std::string apiKey;
  std::string apiSecret;
  std::array<std::string, 5> integrityConstants;  // K1..K5

  // Empty when the settings can be used; otherwise why not (never quoting a value).
  std::string Problem() const;

  // Reads `path`. Nothing, with the reason in `error` (file and line, never a value), when the file
  // cannot be read or is malformed.
  static std::optional<WebAPISettings> ReadFile(const std::string& path, std::string& error);
  // "http://127.0.0.1:8080" or "https://host/api" with the "/" the endpoints need; nothing for a
  // URL that is not http or https with a host.
  static std::optional<std::string> NormaliseBaseUri(const std::string& url);
};

}  // namespace tarvik
