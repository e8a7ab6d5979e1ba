// Leaderboard read time at 1,000 and at 1,000,000 players in the same run, for SQLite and (with
// --postgres CONNINFO) PostgreSQL. The baseline is the same read over 1,000 players; the figure
// is the ratio. Each store is seeded through the service's own seeding call.
//   leaderboard_query_bench [--players N] [--postgres CONNINFO] [--reads R]
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "server/src/Clock.h"
#include "server/src/Store.h"

using namespace tarvik::server;

namespace {

double MedianReadMicros(Store& store, int64_t week, int reads) {
  std::vector<double> times;
  for (int i = 0; i < reads; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto board = store.ReadLeaderboard(1, week, 1000);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (board.global.size() != 1000 || board.weekly.size() != 1000) {
      std::fprintf(stderr, "unexpected list length %zu/%zu\n", board.global.size(), board.weekly.size());
      std::exit(1);
    }
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

bool Admin(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  if (!ok) std::fprintf(stderr, "%s", PQerrorMessage(c));
  PQclear(r);
  PQfinish(c);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t players = 1'000'000;
  int reads = 200;
  std::string postgres;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--players") players = std::atoll(argv[i + 1]);
    if (a == "--reads") reads = std::atoi(argv[i + 1]);
    if (a == "--postgres") postgres = argv[i + 1];
  }
  const auto dir = std::filesystem::temp_directory_path() / ("tarvik-query-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int64_t now = SystemClock().NowMicros();
  const int64_t week = IsoWeekStartDay(now);

  struct Backend {
    const char* name;
    bool postgres;
  };
  std::vector<Backend> backends{{"SQLite", false}};
  if (!postgres.empty()) backends.push_back({"PostgreSQL", true});
  std::printf("%-11s %12s %12s %12s %8s\n", "store", "players", "small (us)", "large (us)", "ratio");
  for (const auto& b : backends) {
    auto open = [&](const std::string& tag) -> std::unique_ptr<Store> {
      if (!b.postgres) return OpenSqliteStore((dir / (tag + ".db")).string(), 1);
      const std::string schema = "bench_" + tag + "_" + std::to_string(::getpid());
      if (!Admin(postgres, "CREATE SCHEMA " + schema)) std::exit(1);
      return OpenPostgresStore(postgres + " options='-csearch_path=" + schema + "'", 1);
    };
    auto small = open("small");
    auto large = open("large");
    small->SeedPlayers(1000, now, week);
    const auto seedStart = std::chrono::steady_clock::now();
    large->SeedPlayers(players, now, week);
    const double seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - seedStart).count();
    if (b.postgres) {
      // Freshly seeded tables have neither statistics nor a visibility map (which index-only scans
      // need) until autovacuum comes by; a database in service has both.
      for (const char* tag : {"small", "large"}) {
        Admin(postgres, std::string("VACUUM ANALYZE bench_") + tag + "_" + std::to_string(::getpid()) + ".best_scores");
        Admin(postgres, std::string("VACUUM ANALYZE bench_") + tag + "_" + std::to_string(::getpid()) + ".weekly_scores");
        Admin(postgres, std::string("VACUUM ANALYZE bench_") + tag + "_" + std::to_string(::getpid()) + ".players");
      }
    }
    // Warm both, then alternate so drift on a shared machine hits both alike.
    MedianReadMicros(*small, week, 10);
    MedianReadMicros(*large, week, 10);
    double s = 0, l = 0;
    for (int round = 0; round < 5; ++round) {
      s += MedianReadMicros(*small, week, reads / 5);
      l += MedianReadMicros(*large, week, reads / 5);
    }
    s /= 5;
    l /= 5;
    std::printf("%-11s %12lld %12.0f %12.0f %8.2f   (seeding took %.1f s)\n", b.name, static_cast<long long>(players), s, l,
                l / s, seedSeconds);
    small.reset();
    large.reset();
    if (b.postgres) {
      Admin(postgres, "DROP SCHEMA bench_small_" + std::to_string(::getpid()) + " CASCADE");
      Admin(postgres, "DROP SCHEMA bench_large_" + std::to_string(::getpid()) + " CASCADE");
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
