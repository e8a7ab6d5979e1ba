/*
 * Finds, reads and checks the settings for the leaderboard service. Find() picks one file,
 * ReadFile() turns its lines into credentials and a base URL, and Problem() decides whether the
 * result can be used. ReadFile() checks only the form of the lines, so its result must pass
 * Problem() before use, as Find() ensures. Failures come back as text rather than exceptions.
 */
#include "online/WebAPISettings.h"

#include <cctype>
#include <fstream>

namespace tarvik {

namespace {

std::string Trim(const std::string& s) {
  // Stripping "\r" lets files with Windows line endings parse the same way; spaces inside a value
  // are kept.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool Printable(const std::string& s) {
  // The unsigned type matters: bytes from 0x80 up would be negative as signed char on many
  // platforms.
  for (unsigned char c : s) {
    if (c < 0x21 || c > 0x7e) return false;
  }
  return !s.empty();
}

bool AlphaNumeric(const std::string& s, size_t length) {
  if (s.size() != length) return false;
  for (unsigned char c : s) {
    if (!std::isalnum(c)) return false;
  }
  return true;
}

}  // namespace

std::string WebAPISettings::Problem() const {
  if (!NormaliseBaseUri(baseUri)) return "the service address is not an http or https URL";
  // A colon would end the Basic user name early.
  if (!Printable(apiKey) || apiKey.find(':') != std::string::npos) return "api_key is missing or malformed";
  if (!Printable(apiSecret)) return "api_secret is missing or malformed";
  for (size_t i = 0; i < integrityConstants.size(); ++i) {
    if (!AlphaNumeric(integrityConstants[i], 15)) {
      // Index 0 is reported as hash_k1, matching the names in the file.
      return "hash_k" + std::to_string(i + 1) + " is missing or not 15 letters and digits";
    }
  }
  return {};
}

std::optional<std::string> WebAPISettings::NormaliseBaseUri(const std::string& url) {
  size_t hostAt = 0;
  if (url.rfind("http://", 0) == 0) {
    hostAt = 7;
  } else if (url.rfind("https://", 0) == 0) {
    hostAt = 8;
  } else {
    return std::nullopt;
  }
  if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == ':') return std::nullopt;
  for (unsigned char c : url) {
    // Endpoint names are appended to this string, so a "?" or "#" would swallow them into the
    // query or fragment.
    if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#' || c == '\\') return std::nullopt;
  }
  if (url.find('@', hostAt) != std::string::npos) return std::nullopt;  // no credentials in the URL
  return url.back() == '/' ? url : url + "/";
}

std::optional<WebAPISettings> WebAPISettings::ReadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  WebAPISettings s;
  std::string address = "127.0.0.1", port = "8080";
  bool tls = false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    // Splits at the first "=", so a value may itself contain that character.
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
      error = path + ":" + std::to_string(number) + ": expected name = value";
      return std::nullopt;
    }
    const std::string name = Trim(t.substr(0, eq));
    const std::string value = Trim(t.substr(eq + 1));
    if (name == "api_key") {
      s.apiKey = value;
    } else if (name == "api_secret") {
      s.apiSecret = value;
    } else if (name.size() == 7 && name.rfind("hash_k", 0) == 0 && name[6] >= '1' && name[6] <= '5') {
      // The digit is turned into an index: hash_k3 gives '3' - '1' = 2.
      s.integrityConstants[static_cast<size_t>(name[6] - '1')] = value;
    } else if (name == "address") {
      address = value;
    } else if (name == "port") {
      port = value;
    } else if (name == "tls_certificate") {
      // Only the presence of a certificate matters here; it selects https.
      tls = !value.empty();
    }
  }
  // A service listening on every address is reached here through loopback.
  if (address == "0.0.0.0" || address.empty()) address = "127.0.0.1";
  if (address == "::") address = "::1";
  if (address.find(':') != std::string::npos) address = "[" + address + "]";
  s.baseUri = std::string(tls ? "https://" : "http://") + address + ":" + port + "/";
  return s;
}

WebAPISettingsFound WebAPISettings::Find(const std::string& serverUrl, const std::string& configFile,
                                           const std::filesystem::path& dataDir,
                                           const std::filesystem::path& repository) {
  WebAPISettingsFound found;
  std::error_code ec;
  std::string path = configFile;
  if (path.empty()) {
    for (const std::filesystem::path& p :
         {dataDir / DATA_FOLDER_FILE, repository / "build" / "serve-data" / "dev-credentials.conf"}) {
      // The error_code overload makes an inaccessible path count as absent instead of throwing.
      if (!p.empty() && std::filesystem::is_regular_file(p, ec)) {
        path = p.string();
        break;
      }
    }
  }
  if (path.empty()) {
    found.problem = std::string("no leaderboard service settings (--server-config FILE, ") + DATA_FOLDER_FILE +
                    " in the data folder, or the development credentials ./serve writes)";
    return found;
  }
  found.from = path;
  std::string error;
  // The search is over once a path is chosen: an unreadable or malformed file is reported, and no
  // later candidate is tried.
  auto settings = ReadFile(path, error);
  if (!settings) {
    found.problem = error;
    return found;
  }
  // Replaced before Problem() runs, so the given URL is checked too. The trailing "/" is added
  // later, by WebAPIManager::Configure().
  if (!serverUrl.empty()) settings->baseUri = serverUrl;
  const std::string problem = settings->Problem();
  if (!problem.empty()) {
    found.problem = path + ": " + problem;
    return found;
  }
  found.settings = std::move(settings);
  return found;
}

}  // namespace tarvik
