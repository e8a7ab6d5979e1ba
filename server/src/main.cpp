// tarvik-server: the game's leaderboard web service.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "server/src/Api.h"
#include "server/src/Clock.h"
#include "server/src/Config.h"
#include "server/src/HttpServer.h"
#include "server/src/Log.h"
#include "server/src/RequestReader.h"
#include "server/src/RunsApi.h"
#include "server/src/Store.h"
#include "server/src/VerifierPool.h"

using namespace tarvik::server;

namespace {

// Parses the command line, settles one configuration, opens the store, then either runs a one-off
// command and exits or serves until a stop signal. Settings are layered in a fixed order: file,
// environment, flags, and only then the default data folder. The admin and seeding commands branch
// off as soon as the store is open, so they need neither credentials nor a port. The service path
// goes on to check credentials, descriptor limits and the verifier command before it builds the
// Api and the verifier pool, which call each other through hooks. Every early failure leaves
// through Fail.
constexpr char kUsage[] =
    "usage: tarvik-server [options]\n"
    "  --port N            port to listen on (default 8080; 0 picks a free one)\n"
    "  --address A         address to listen on (default 127.0.0.1; others need TLS)\n"
    "  --data-dir D        folder of the SQLite store and development credentials\n"
    "  --config F          settings file (name = value lines; see server/README.md)\n"
    "  --postgres URI      keep the leaderboard in PostgreSQL instead of SQLite\n"
    "  --threads N         worker threads (default: one per core)\n"
    "  --tls-cert F        PEM certificate chain; with --tls-key, serves HTTPS\n"
    "  --tls-key F         PEM private key\n"
    "  --verifier-command F  the game's binary: replay posted runs with F --verify-worker\n"
    "                      (the verifier_command setting; without it runs stay pending)\n"
    "  --dev-credentials   without other credentials, use (and first create) development ones\n"
    "                      kept in the data folder\n"
    "  --seed-players N    add N players with one survival score each, then exit\n"
    "  --admin list|remove|restore --player PLATFORM:USER_ID [--reason TEXT]\n"
    "                      list a player's submissions, take their scores off the lists, or put\n"
    "                      them back (the reason is kept with the submissions), then exit\n"
    "Credentials come from TARVIK_API_KEY, TARVIK_API_SECRET and TARVIK_HASH_K1..K5, or from the\n"
    "settings file.\n";

// Returns the exit status instead of exiting, so callers write "return Fail(...)" and the store
// and other locals are still destroyed on the way out.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tarvik-server: %s\n", message.c_str());
  return 2;
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME=/srv/game
// the result is /srv/game/.local/share/tarvik-server; with neither, it is a folder relative to the
// working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tarvik-server";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tarvik-server";
  return "tarvik-server-data";
}

}  // namespace

// The operator's command on a player's scores; the database is the service's own, so it works
// whether the service runs or not (a running one shows the change once its cached lists expire,
// as it shows another instance's scores).
int RunAdmin(Store& store, const Clock& clock, const std::string& action, const std::string& player, const std::string& reason) {
  // Splits at the first colon only, so a user id may hold colons itself: "1:a:b" is platform 1,
  // user "a:b".
  const auto colon = player.find(':');
  PlayerKey key;
  if (colon != std::string::npos) {
    key.socialPlatformId = std::atoll(player.substr(0, colon).c_str());
    key.socialPlatformUserId = player.substr(colon + 1);
  }
  // The key was filled in only if there was a colon, so that test comes first and the others never
  // judge an unfilled key.
  if (colon == std::string::npos || !IsKnownSocialPlatform(key.socialPlatformId) || key.socialPlatformUserId.empty() ||
      !IsValidUtf8(key.socialPlatformUserId)) {
    return Fail("--admin needs --player PLATFORM:USER_ID (platform 1 or 2)");
  }
  try {
    // Listing changes nothing, so it is handled before the reason is asked for.
    if (action == "list") {
      const auto entries = store.ListSubmissions(key);
      if (entries.empty()) std::printf("no submissions for %s\n", player.c_str());
      for (const auto& e : entries) {
        // A removal time of 0 marks a submission that still counts. The casts make int64_t match
        // %lld on every platform, and the temporary note string lives until printf returns, so its
        // c_str() is valid here.
        std::printf("submission %lld: mode %lld, score %lld, at %lld%s%s\n", static_cast<long long>(e.id),
                    static_cast<long long>(e.gameModeId), static_cast<long long>(e.score), static_cast<long long>(e.atMicros),
                    e.removedAtMicros != 0 ? ", removed" : ", counts", e.note.empty() ? "" : (" (" + e.note + ")").c_str());
      }
      for (const auto& r : store.ListRuns(key)) {
        std::printf("run %lld: mode %lld, daily day %lld, score %lld, %lld ms, %s, %lld attempts%s\n",
                    static_cast<long long>(r.id), static_cast<long long>(r.gameModeId), static_cast<long long>(r.dailyDay),
                    static_cast<long long>(r.score), static_cast<long long>(r.survivalMillis), r.status.c_str(),
                    static_cast<long long>(r.attempts), r.reason.empty() ? "" : (" (" + r.reason + ")").c_str());
      }
      return 0;
    }
    // The action is checked before the reason, so a misspelt action is reported as such. After
    // this line, anything that is not "remove" must be "restore", which the conditionals below
    // rely on.
    if (action != "remove" && action != "restore") return Fail("--admin wants list, remove or restore");
    if (reason.empty()) return Fail("--admin " + action + " needs --reason TEXT, kept with the submissions");
    const int64_t n = action == "remove" ? store.RemoveScores(key, reason, clock.NowMicros())
                                         : store.RestoreScores(key, reason, clock.NowMicros());
    LogLine("[main]: {Admin} " + action + " " + player + ": " + std::to_string(n) + " submissions (" + reason + ")");
    std::printf("%s %lld submissions of %s\n", action == "remove" ? "removed" : "restored", static_cast<long long>(n),
                player.c_str());
    return 0;
  } catch (const StoreError& e) {
    return Fail(e.what());
  }
}

int main(int argc, char** argv) {
  Config config;
  // Flag values wait here as text until the file and the environment have been applied, because
  // --config may stand anywhere among the arguments. An empty string means "not given".
  std::string configFile, port, address, dataDir, postgres, threads, cert, key, seed, admin, adminPlayer, adminReason,
      verifierCommand;
  bool devCredentials = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read the value
    // as an option. Returns false when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--config") {
      ok = value(configFile);
    } else if (arg == "--port") {
      ok = value(port);
    } else if (arg == "--address") {
      ok = value(address);
    } else if (arg == "--data-dir") {
      ok = value(dataDir);
    } else if (arg == "--postgres") {
      ok = value(postgres);
    } else if (arg == "--threads") {
      ok = value(threads);
    } else if (arg == "--tls-cert") {
      ok = value(cert);
    } else if (arg == "--tls-key") {
      ok = value(key);
    } else if (arg == "--seed-players") {
      ok = value(seed);
    } else if (arg == "--admin") {
      ok = value(admin);
    } else if (arg == "--player") {
      ok = value(adminPlayer);
    } else if (arg == "--reason") {
      ok = value(adminReason);
    } else if (arg == "--verifier-command") {
      ok = value(verifierCommand);
    } else if (arg == "--dev-credentials") {
      devCredentials = true;
    } else {
      return Fail("unknown option " + arg + "\n" + kUsage);
    }
    if (!ok) return Fail(arg + " needs a value");
  }

  std::string error;
  if (!configFile.empty()) {
    if (!ApplyConfigFile(configFile, config, error)) return Fail(error);
    struct stat st {};
    // The mask covers the group and other permission bits: mode 0640 leaves 040 and warns, mode
    // 0600 leaves 0. It is only a warning, and startup goes on.
    if (::stat(configFile.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
      LogLine("[main]: {Config} " + configFile + " is readable by others; it holds secrets (chmod 600 it)");
    }
  }
  bool fromEnvironment = false;
  if (!ApplyEnvironment(config, fromEnvironment, error)) return Fail(error);

  // Flags win over the file.
  if (!port.empty()) {
    char* end = nullptr;
    const long p = std::strtol(port.c_str(), &end, 10);
    // A leftover character means the text was not wholly a number, as in "80a". The range check
    // must precede the narrowing to 16 bits, where 70000 would turn into 4464.
    if (*end != '\0' || p < 0 || p > 65535) return Fail("--port needs a number from 0 to 65535");
    config.port = static_cast<uint16_t>(p);
  }
  if (!threads.empty()) {
    char* end = nullptr;
    const long t = std::strtol(threads.c_str(), &end, 10);
    // Zero is refused as a flag value; one thread per core is had by leaving the flag out.
    if (*end != '\0' || t < 1 || t > 1024) return Fail("--threads needs a number from 1 to 1024");
    config.threads = static_cast<int>(t);
  }
  if (!address.empty()) config.address = address;
  if (!dataDir.empty()) config.dataDir = dataDir;
  if (!postgres.empty()) config.postgres = postgres;
  if (!cert.empty()) config.tlsCertificate = cert;
  if (!key.empty()) config.tlsKey = key;
  if (!verifierCommand.empty()) config.verifier.command = verifierCommand;
  // Comes after all the other sources, so the default applies only when none of them named a
  // folder.
  if (config.dataDir.empty()) config.dataDir = DefaultDataDir();

  // Needed with PostgreSQL too, since development credentials are kept in this folder.
  if (!PrepareDataDir(config.dataDir, error)) return Fail(error);

  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. For
  // example, 8 workers and 2 verifiers with a command open 10 store connections; without a
  // command, 8.
  const int workers = config.threads > 0 ? config.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // A connection per worker thread, and one per verifier, so that verifiers never hold up requests.
  const int connections = workers + (config.verifier.command.empty() ? 0 : config.verifier.workers);
  // Declared before the Api and the verifier pool, which keep using it by reference, so it is
  // destroyed after them.
  std::unique_ptr<Store> store;
  try {
    if (config.postgres.empty()) {
      store = OpenSqliteStore((std::filesystem::path(config.dataDir) / "leaderboard.db").string(), connections,
                              config.sqliteSynchronousFull);
    } else {
      store = OpenPostgresStore(config.postgres, connections);
    }
  } catch (const StoreError& e) {
    return Fail(e.what());
  }

  SystemClock clock;
  if (!admin.empty()) return RunAdmin(*store, clock, admin, adminPlayer, adminReason);
  if (!seed.empty()) {
    char* end = nullptr;
    const long long n = std::strtoll(seed.c_str(), &end, 10);
    if (*end != '\0' || n < 1) return Fail("--seed-players needs a positive number");
    try {
      const auto now = clock.NowMicros();
      // One reading of the clock serves both arguments, so the scores' time and the week's start
      // day agree even if midnight passes meanwhile.
      store->SeedPlayers(n, now, IsoWeekStartDay(now));
      std::printf("seeded %lld players; the store holds %lld\n", n, static_cast<long long>(store->CountPlayers()));
    } catch (const StoreError& e) {
      return Fail(e.what());
    }
    return 0;
  }

  // Any one of the three is enough. A half-filled set, such as an API key without hash keys, is
  // therefore left to ValidateCredentials and not replaced by development credentials, even with
  // --dev-credentials.
  const bool haveCredentials = fromEnvironment || !config.credentials.apiKey.empty() || !config.credentials.hashKeys.empty();
  if (!haveCredentials) {
    if (!devCredentials) {
      return Fail("no credentials: set TARVIK_API_KEY, TARVIK_API_SECRET and TARVIK_HASH_K1..K5, or give --config F "
                  "(--dev-credentials makes development ones)");
    }
    std::string path;
    // Must be asked before the next call, which creates the file; afterwards it would exist either
    // way and the first-time message would never appear.
    const bool fresh = !std::filesystem::exists(std::filesystem::path(config.dataDir) / "dev-credentials.conf");
    if (!LoadOrCreateDevCredentials(config.dataDir, config.credentials, path, error)) return Fail(error);
    if (fresh) {
      LogLine("[main]: {Config} generated development credentials into " + path +
              " (mode 600; api_key and api_secret answer HTTP Basic, e.g. curl -u KEY:SECRET .../status)");
    } else {
      LogLine("[main]: {Config} development credentials from " + path);
    }
  }
  if (!ValidateCredentials(config.credentials, error)) return Fail(error);
  // A token in the environment replaces the one from the settings file; an empty variable leaves
  // that one in place.
  if (const char* token = std::getenv("TARVIK_METRICS_TOKEN"); token != nullptr && token[0] != '\0') config.metricsToken = token;
  if (!config.metricsToken.empty() && config.metricsToken.size() < 16) {
    return Fail("the metrics token must be at least 16 characters");
  }

  // Each connection is a file descriptor: take every descriptor the system allows, and keep the
  // connection bound below that, so a flood meets the limit's clean refusal and not failed accepts.
  if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0) {
    // A process may raise its soft limit up to the hard one without privileges. The limit is read
    // back afterwards, so the arithmetic below uses what is really in force even if raising it
    // failed.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Descriptors kept back for everything that is not a client connection. With a limit of 1024
    // and 8 workers, 72 are spare, so a configured 2000 connections becomes 952.
    const auto spare = static_cast<rlim_t>(workers) + 64;
    if (files.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(config.limits.maxConnections) + spare > files.rlim_cur) {
      // rlim_t is unsigned, so subtracting a larger spare would wrap to a huge number; the
      // comparison prevents that and leaves at least one connection.
      const int bound = files.rlim_cur > spare ? static_cast<int>(files.rlim_cur - spare) : 1;
      LogLine("[main]: {Limits} only " + std::to_string(files.rlim_cur) + " file descriptors: at most " +
              std::to_string(bound) + " connections");
      config.limits.maxConnections = bound;
    }
  }

  if (!config.verifier.command.empty()) {
    // Checked at startup because a bad path would otherwise show only as failed spawns in the log
    // while runs pile up. The command is a path, not a name looked up in PATH.
    if (::access(config.verifier.command.c_str(), X_OK) != 0) {
      return Fail("verifier_command " + config.verifier.command + " is not an executable file");
    }
    if (config.postgres.empty() && config.verifier.workers > 1) {
      return Fail("with SQLite one verifier runs (verifiers = 1); several need PostgreSQL");
    }
  }
  Api api(config.credentials, config.limits, *store, clock);
  // Declared after api, so destroyed before it: the pool's destructor joins its threads, and this
  // callback cannot run on an api that is gone. The posted score can be passed on because a run is
  // verified only when the replay's score equals it.
  VerifierPool verifiers(*store, clock, config.verifier, [&api](const ClaimedRun& run) {
    api.runs().OnRunVerified(run.run.gameModeId, run.run.dailyDay, run.playerId, run.run.score);
  });
  // The Api and the pool need each other, so the Api is built first and gets its hooks here,
  // before the server starts taking requests.
  api.runs().SetOnPosted([&verifiers] { verifiers.Wake(); });
  api.runs().SetMetrics([&verifiers] { return verifiers.MetricsText(); });
  if (config.verifier.command.empty()) LogLine("[main]: {Verifier} no verifier_command: posted runs stay pending");
  try {
    HttpServer server(config, api);
    // Before the address is printed: whoever starts us may send SIGTERM as soon as they read it.
    server.CatchStopSignals();
    server.Start();
    // The address is read after Start because port 0 is settled only then. The flush matters when
    // stdout is a pipe, which is buffered in blocks and would hold the line back from a waiting
    // parent.
    std::printf("Tarvik leaderboard service listening on %s (%s)\n", server.Url().c_str(),
                config.postgres.empty() ? "SQLite" : "PostgreSQL");
    std::fflush(stdout);
    // Does nothing without a command, so this path needs no condition of its own.
    verifiers.Start();
    server.RunUntilSignal();
    // Joins the verifier threads while the server, the Api and the store still exist. If an
    // exception skips this line, the pool's destructor does the same.
    verifiers.Stop();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  LogLine("[main]: stopped");
  return 0;
}
