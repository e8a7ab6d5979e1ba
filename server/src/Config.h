#pragma once
// The service's settings: credentials shared with the game, storage, network limits. They come
// from the environment (TARVIK_API_KEY, TARVIK_API_SECRET, TARVIK_HASH_K1..K5), from a file given
// with --config, or, for development only, from values generated once into the data folder.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::server {

struct Credentials {
  std::string apiKey;
  std::string apiSecret;
  std::vector<std::string> hashKeys;  // K1..K5
};

struct Limits {
  int64_t leaderboardLength = 1000;
  // How long a GET leaderboard reply is served from memory at most: the staleness other instances'
  // scores may show (this instance's own drop it at once). 0: every reply is read afresh.
  int64_t leaderboardCacheMs = 1000;
  size_t headerLimit = 8 * 1024;
  size_t bodyLimit = 16 * 1024;
  int64_t requestTimeoutMs = 10'000;  // idle keep-alive wait plus the whole request's arrival
  int maxConnections = 4096;
  int maxConnectionsPerAddress = 128;  // not applied when addresses come from X-Forwarded-For
  double addressRatePerSecond = 20;
  double addressBurst = 100;
  double playerRatePerSecond = 1;
  double playerBurst = 10;
  size_t maxNameBytes = 256;
  size_t maxUserIdBytes = 128;
};

// The verifiers: worker processes of the game's own binary that replay posted runs.
struct VerifierSettings {
  std::string command;  // the game binary, started with --verify-worker; empty: runs stay pending
  int workers = 1;      // per service instance; SQLite takes one
  int64_t timeoutMs = 20'000;  // one run's replay, after which the worker is killed and respawned
  int64_t memoryMb = 4096;     // a worker's address space (RLIMIT_AS); 0: no limit
  int maxAttempts = 3;         // failed replays (timeouts, crashes) before a run is refused
  int64_t idleWaitMs = 500;    // how often an idle verifier looks for runs other instances took in
};

struct Config {
  Credentials credentials;
  Limits limits;
  std::string address = "127.0.0.1";
  uint16_t port = 8080;
  int threads = 0;  // 0: one per core
  std::string dataDir;
  std::string postgres;  // libpq connection string; empty: SQLite in dataDir
  bool sqliteSynchronousFull = true;  // "sqlite_synchronous = normal" trades power-cut safety for write rate
  std::string tlsCertificate;
  std::string tlsKey;
  bool trustForwardedFor = false;  // take the client address from X-Forwarded-For (behind a proxy)
  // The bearer token that opens /metrics (TARVIK_METRICS_TOKEN or metrics_token); empty: no
  // metrics. Never the game's credentials, which ship inside every copy of the game.
  std::string metricsToken;
  VerifierSettings verifier;
};

// Reads "name = value" lines ("#" starts a comment line). Unknown names are errors, so a typo in
// a limit does not silently leave the default.
bool ApplyConfigFile(const std::string& path, Config& config, std::string& error);

// Takes the credentials from the environment when any of the seven variables is set (then all
// must be). Returns false with an error when they are partial.
bool ApplyEnvironment(Config& config, bool& found, std::string& error);

// Checks the credentials' shapes: non-empty key and secret, five integrity constants of 15 letters
// and digits each.
bool ValidateCredentials(const Credentials& credentials, std::string& error);

// The data folder: a missing one is made with its missing parents, each mode 0700 (only folders
// made here get a mode); an existing one keeps its mode, and one that users other than its owner
// can write (a shared or temporary folder given by mistake) is refused with the reason.
bool PrepareDataDir(const std::string& dir, std::string& error);

// Development credentials kept in DIR/dev-credentials.conf: generated from the system's random
// source on first use (file mode 0600), read back afterwards.
bool LoadOrCreateDevCredentials(const std::string& dataDir, Credentials& credentials, std::string& path,
                                std::string& error);

}  // namespace tarvik::server
