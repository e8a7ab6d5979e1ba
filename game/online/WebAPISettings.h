#pragma once
// Where the game's leaderboard service is and the credentials it shares with the game: read at
// start-up, never compiled in, never logged. The file is the service's own "name = value"
// settings file, so one file serves both sides: the game reads api_key, api_secret and
// hash_k1..hash_k5, and takes its address from address, port and tls_certificate unless told
// the URL; the service's other names are the service's and are passed over.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvik {

struct WebAPISettingsFound;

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

  // The name of the settings file in the player's data folder.
  static inline const char* const DATA_FOLDER_FILE = "server.conf";

  // The settings to use, first found: `configFile` (when given), the data folder's file, a local
  // ./serve's development credentials in `repository` (build/serve-data/dev-credentials.conf, at
  // http://127.0.0.1:8080/). `serverUrl`, when given, replaces the address.
  static WebAPISettingsFound Find(const std::string& serverUrl, const std::string& configFile,
                    const std::filesystem::path& dataDir, const std::filesystem::path& repository);
};

struct WebAPISettingsFound {
  std::optional<WebAPISettings> settings;  // usable settings, or nothing
  std::string from;                        // the file they came from
  std::string problem;                     // why there are none (names files, never values)
};

}  // namespace tarvik
