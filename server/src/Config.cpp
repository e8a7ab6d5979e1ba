/*
 * Fills a Config from "name = value" files and environment variables, checks the credentials'
 * shape and prepares the data folder. File lines pass through Trim and ApplySetting, which parses
 * each value and checks its range, and the first bad line ends the reading. Development
 * credentials are written as such a file and read back through the same path, so new and existing
 * ones meet the same checks. Functions report failure by returning false with a text in error, and
 * the settings may then be partly changed, so a caller should not go on with them.
 */
#include "server/src/Config.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvik::server {

namespace {

// Carriage returns are trimmed too, so files with Windows line endings read the same. Text of
// blanks alone gives an empty string.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

// The whole text must be a number that fits T, so "12x", "+5" and an empty value fail, as does
// 70000 for the 16-bit port. out changes only on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// The end checks refuse empty text and trailing characters. Writing !(v > 0) in place of v <= 0
// also refuses NaN, for which every ordering comparison is false.
bool ParsePositive(const std::string& text, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !(v > 0)) return false;
  out = v;
  return true;
}

// Values are stored before their range is checked, so after a false return the config may hold the
// refused one: "threads = -1" leaves -1 behind.
bool ApplySetting(Config& c, const std::string& name, const std::string& value, std::string& error) {
  auto& l = c.limits;
  bool ok = true;
  int64_t n = 0;
  if (name == "api_key") {
    c.credentials.apiKey = value;
  } else if (name == "api_secret") {
    c.credentials.apiSecret = value;
  } else if (name.size() == 7 && name.rfind("hash_k", 0) == 0 && name.back() >= '1' && name.back() <= '5') {
    // Makes room for all five whatever order the lines come in. A constant that is never given
    // stays empty, which ValidateCredentials refuses for its length.
    c.credentials.hashKeys.resize(5);
    c.credentials.hashKeys[static_cast<size_t>(name.back() - '1')] = value;
  } else if (name == "sqlite_synchronous") {
    ok = value == "full" || value == "normal";
    c.sqliteSynchronousFull = value != "normal";
  } else if (name == "postgres") {
    c.postgres = value;
  } else if (name == "address") {
    c.address = value;
  } else if (name == "port") {
    ok = ParseNumber(value, c.port);
  } else if (name == "threads") {
    ok = ParseNumber(value, c.threads) && c.threads >= 0;
  } else if (name == "data_dir") {
    c.dataDir = value;
  } else if (name == "tls_certificate") {
    c.tlsCertificate = value;
  } else if (name == "tls_key") {
    c.tlsKey = value;
  } else if (name == "metrics_token") {
    // An empty value is too short as well, so metrics are turned off by leaving the line out.
    ok = value.size() >= 16;
    c.metricsToken = value;
  } else if (name == "trust_forwarded_for") {
    ok = value == "true" || value == "false";
    c.trustForwardedFor = value == "true";
  } else if (name == "leaderboard_length") {
    ok = ParseNumber(value, l.leaderboardLength) && l.leaderboardLength > 0;
  } else if (name == "leaderboard_cache_milliseconds") {
    // At most one hour; 0 is allowed and turns the keeping of replies off.
    ok = ParseNumber(value, l.leaderboardCacheMs) && l.leaderboardCacheMs >= 0 && l.leaderboardCacheMs <= 3'600'000;
  } else if (name == "header_limit") {
    ok = ParseNumber(value, l.headerLimit) && l.headerLimit > 0;
  } else if (name == "body_limit") {
    ok = ParseNumber(value, l.bodyLimit) && l.bodyLimit > 0;
  } else if (name == "request_timeout_ms") {
    ok = ParseNumber(value, l.requestTimeoutMs) && l.requestTimeoutMs > 0;
  } else if (name == "max_connections") {
    ok = ParseNumber(value, l.maxConnections) && l.maxConnections > 0;
  } else if (name == "max_connections_per_address") {
    ok = ParseNumber(value, l.maxConnectionsPerAddress) && l.maxConnectionsPerAddress > 0;
  } else if (name == "address_rate_per_second") {
    ok = ParsePositive(value, l.addressRatePerSecond);
  } else if (name == "address_burst") {
    ok = ParsePositive(value, l.addressBurst);
  } else if (name == "player_rate_per_second") {
    ok = ParsePositive(value, l.playerRatePerSecond);
  } else if (name == "player_burst") {
    ok = ParsePositive(value, l.playerBurst);
  } else if (name == "verifier_command") {
    c.verifier.command = value;
  } else if (name == "verifiers") {
    ok = ParseNumber(value, c.verifier.workers) && c.verifier.workers >= 1 && c.verifier.workers <= 256;
  } else if (name == "verifier_timeout_ms") {
    ok = ParseNumber(value, c.verifier.timeoutMs) && c.verifier.timeoutMs > 0 && c.verifier.timeoutMs <= 3'600'000;
  } else if (name == "verifier_memory_mb") {
    ok = ParseNumber(value, c.verifier.memoryMb) && c.verifier.memoryMb >= 0;
  } else if (name == "max_name_bytes") {
    // Names sit in the list indexes, whose entries PostgreSQL caps at about 2.7 KB.
    ok = ParseNumber(value, n) && n > 0 && n <= 1024;
    l.maxNameBytes = static_cast<size_t>(n);
  } else {
    error = "unknown setting \"" + name + "\"";
    return false;
  }
  // The value itself is never echoed: it may be a secret.
  if (!ok) error = "setting \"" + name + "\" has an invalid value";
  return ok;
}

// Draws one random byte per character and drops those that would favour some characters. With 62
// characters, 256 % 62 = 8, so bytes 248 to 255 are drawn again and the other 248 map to each
// character exactly four times. With 16 characters nothing is dropped.
std::string RandomToken(size_t length, std::string_view alphabet) {
  std::string out;
  while (out.size() < length) {
    unsigned char byte = 0;
    // If the random source fails the result is empty, never a shorter token that could pass for a
    // good one.
    if (RAND_bytes(&byte, 1) != 1) return {};
    // Rejection keeps every character equally likely.
    if (byte >= 256 - 256 % alphabet.size()) continue;
    out += alphabet[byte % alphabet.size()];
  }
  return out;
}

}  // namespace

// Lines apply in order, so a name given twice keeps the last value. Lines before a faulty one stay
// applied.
bool ApplyConfigFile(const std::string& path, Config& config, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the configuration file " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string trimmed = Trim(line);
    // Only a "#" that starts the line makes a comment; later in a line it belongs to the value, so
    // secrets may contain it.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // Splits at the first "=", so a value may hold more of them: "postgres = host=db port=5432"
    // gives the value "host=db port=5432".
    const auto eq = trimmed.find('=');
    if (eq == std::string::npos) {
      error = path + ":" + std::to_string(number) + ": expected name = value";
      return false;
    }
    std::string message;
    if (!ApplySetting(config, Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1)), message)) {
      error = path + ":" + std::to_string(number) + ": " + message;
      return false;
    }
  }
  return true;
}

// Gathers all seven values before touching the config, so a partial set leaves it unchanged. found
// tells the caller whether any was set, even when the result is false.
bool ApplyEnvironment(Config& config, bool& found, std::string& error) {
  const char* names[] = {"TARVIK_API_KEY", "TARVIK_API_SECRET", "TARVIK_HASH_K1", "TARVIK_HASH_K2",
                         "TARVIK_HASH_K3", "TARVIK_HASH_K4", "TARVIK_HASH_K5"};
  std::vector<std::string> values;
  std::string missing;
  found = false;
  for (const char* name : names) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as missing.
    if (v != nullptr && *v != '\0') {
      found = true;
      values.emplace_back(v);
    } else {
      // The empty entry keeps values in step with names, which the fixed positions below rely on.
      values.emplace_back();
      missing += missing.empty() ? name : std::string(", ") + name;
    }
  }
  if (!found) return true;
  if (!missing.empty()) {
    error = "the environment sets some credentials but not " + missing;
    return false;
  }
  config.credentials.apiKey = values[0];
  config.credentials.apiSecret = values[1];
  // Positions 2 to 6 are K1 to K5, in the order of names.
  config.credentials.hashKeys.assign(values.begin() + 2, values.end());
  return true;
}

bool ValidateCredentials(const Credentials& c, std::string& error) {
  if (c.apiKey.empty() || c.apiSecret.empty()) {
    error = "the API key and secret must both be set";
    return false;
  }
  if (c.apiKey.find(':') != std::string::npos) {
    error = "the API key cannot hold \":\" (HTTP Basic authentication splits there)";
    return false;
  }
  if (c.hashKeys.size() != 5) {
    error = "five integrity constants (K1..K5) are needed";
    return false;
  }
  for (size_t i = 0; i < 5; ++i) {
    const auto& k = c.hashKeys[i];
    bool ok = k.size() == 15;
    // The cast matters: isalnum is undefined for negative values, which bytes above 127 are where
    // char is signed.
    for (char ch : k) ok = ok && std::isalnum(static_cast<unsigned char>(ch));
    if (!ok) {
      error = "integrity constant K" + std::to_string(i + 1) + " must be 15 letters and digits";
      return false;
    }
  }
  return true;
}

// path is set before anything can fail, so the caller can name the file in either case. An
// existing file is never rewritten here, even when its contents are refused.
bool LoadOrCreateDevCredentials(const std::string& dataDir, Credentials& credentials, std::string& path,
                                std::string& error) {
  path = (std::filesystem::path(dataDir) / "dev-credentials.conf").string();
  if (!std::filesystem::exists(path)) {
    const std::string hex = "0123456789abcdef";
    const std::string alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::ostringstream text;
    text << "# Development credentials, generated once. Copy them into the game's development build.\n"
         << "api_key = " << RandomToken(40, hex) << "\n"
         << "api_secret = " << RandomToken(40, hex) << "\n";
    for (int i = 1; i <= 5; ++i) text << "hash_k" << i << " = " << RandomToken(15, alnum) << "\n";
    const std::string body = text.str();
    // Written under a temporary name, flushed, then renamed, so a crash midway cannot leave a
    // half-written file under the final name, which later starts would take as complete.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
      error = "cannot write " + temp;
      return false;
    }
    // A short write counts as a failure, and the flush is only tried once all bytes are written.
    const bool written = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
      error = "cannot write " + path;
      return false;
    }
  }
  // Read into a fresh Config from which only the credentials are taken, so other settings in this
  // file have no effect on the service.
  Config c;
  if (!ApplyConfigFile(path, c, error)) return false;
  credentials = c.credentials;
  return ValidateCredentials(credentials, error);
}

bool PrepareDataDir(const std::string& dir, std::string& error) {
  if (dir.empty()) {
    error = "no data folder";
    return false;
  }
  std::filesystem::path partial;
  // Builds the path one part at a time, parents first, since mkdir makes a single level: for
  // "/a/b" it looks at "/", "/a" and "/a/b".
  for (const auto& part : std::filesystem::path(dir)) {
    partial /= part;
    struct stat st {};
    if (::stat(partial.c_str(), &st) == 0) continue;
    // Only a part that does not exist is created; another stat failure, such as a denied parent,
    // ends with an error. EEXIST from mkdir means another process made the folder in between,
    // which is fine.
    if (errno != ENOENT || (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)) {
      error = "cannot create the data folder " + partial.string() + ": " + std::strerror(errno);
      return false;
    }
    ::chmod(partial.c_str(), 0700);  // the umask may have taken bits from the owner
  }
  struct stat st {};
  // The loop accepts whatever exists, so a plain file at the end of the path is caught here.
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "the data folder " + dir + " is not a folder";
    return false;
  }
  // Tests the write bits of group and others on the last folder alone: 0755 passes, while 0775 and
  // 0777 are refused.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    // The mask leaves at most four octal digits, so the text and its end mark fit the eight bytes.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    error = "the data folder " + dir + " can be written by other users (mode " + mode +
            "): the leaderboard and its credentials need a folder of their own (give --data-dir)";
    return false;
  }
  return true;
}

}  // namespace tarvik::server
