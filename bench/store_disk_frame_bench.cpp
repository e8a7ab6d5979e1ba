// The store's share of a frame while another program keeps the disk busy, on the disk against the
// same store on tmpfs (a disk that never waits), in one run, with the same background writer
// throughout. The frames carry a run's store traffic at its busiest: the highscore written every
// frame (a record being beaten), the coin balance every sixth frame, and every ten seconds the end
// of a run (the save record written and brought to disk). Frames are paced at 60 per second; the
// time measured is the frame's time in the store only.
//
// The background writer writes 64 MB to a file beside the disk store and syncs it, over and over
// (as `dd bs=1M count=64 conv=fsync` would), from before the first phase until after the last.
//   store_disk_frame_bench [SECONDS_PER_PHASE] [DISK_DIR]   (default 20 s; the system's temp folder)
// Prints, per phase, the median, 99th percentile and longest store time of a frame and the frames
// over 2 ms, then the longest on disk against the longest on tmpfs (ratio). A third phase runs the
// same traffic with every commit synced on the frame (how the store worked before), on the disk.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Phase {
  std::vector<double> ms;
  double At(double q) const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
  }
  double Longest() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
  size_t Over(double limit) const { return size_t(std::count_if(ms.begin(), ms.end(), [&](double m) { return m > limit; })); }
};

Phase Run(const std::filesystem::path& dir, double seconds) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Phase phase;
  {
    engine::KeyValueStore store(dir / "prefs.db");
    if (!store.persistent()) {
      std::fprintf(stderr, "no persistent store in %s\n", dir.c_str());
      std::exit(1);
    }
    const std::string record(3000, 'r');  // about the size of a save record with its goals
    const auto frame = std::chrono::microseconds(16667);
    const int frames = int(seconds * 60.0);
    auto next = Clock::now();
    for (int f = 0; f < frames; ++f) {
      const auto t0 = Clock::now();
      store.Pump();
      store.SetInt("highscore", 1000 + f);
      if (f % 6 == 0) store.SetInt("walletSoftCurrencyAmount", f / 6);
      if (f % 600 == 599) {
        store.SetString("record", record + std::to_string(f));
        store.SyncInBackground();
      }
      phase.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      next += frame;
      std::this_thread::sleep_until(next);
    }
    store.WaitForSync(10000);
  }
  std::filesystem::remove_all(dir);
  return phase;
}

// The same traffic as the store made it before its log went to disk off the frame: every commit
// synced (synchronous=FULL) and the end of a run's checkpoint on the frame. For comparison only.
Phase RunSyncedCommits(const std::filesystem::path& dir, double seconds) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Phase phase;
  sqlite3* db = nullptr;
  sqlite3_open((dir / "prefs.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* set = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
                     &set, nullptr);
  auto put = [&](const char* key, const std::string& value) {
    sqlite3_bind_text(set, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(set, 2, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(set);
    sqlite3_reset(set);
  };
  const std::string record(3000, 'r');
  const auto frame = std::chrono::microseconds(16667);
  auto next = Clock::now();
  for (int f = 0; f < int(seconds * 60.0); ++f) {
    const auto t0 = Clock::now();
    put("highscore", std::to_string(1000 + f));
    if (f % 6 == 0) put("walletSoftCurrencyAmount", std::to_string(f / 6));
    if (f % 600 == 599) {
      put("record", record + std::to_string(f));
      sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    phase.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    next += frame;
    std::this_thread::sleep_until(next);
  }
  sqlite3_finalize(set);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
  return phase;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const std::filesystem::path diskRoot = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: store_disk_frame_bench [SECONDS_PER_PHASE] [DISK_DIR]\n");
    return 2;
  }
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  const std::filesystem::path disk = diskRoot / ("tarvik-disk-frame-" + std::to_string(getpid()));
  const std::filesystem::path tmpfs = std::filesystem::path("/dev/shm") / ("tarvik-disk-frame-" + std::to_string(getpid()));
  std::filesystem::create_directories(disk);
  const std::filesystem::path noise = disk / "writer.bin";

  std::atomic<bool> stop{false};
  std::atomic<long> megabytes{0};
  std::thread writer([&] {
    std::vector<char> block(1 << 20, 'x');
    while (!stop) {
      int fd = ::open(noise.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) return;
      for (int i = 0; i < 64 && !stop; ++i) {
        if (::write(fd, block.data(), block.size()) != ssize_t(block.size())) break;
        ++megabytes;
      }
      ::fsync(fd);
      ::close(fd);
    }
  });
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the writer at full speed first

  const Phase onDisk = Run(disk / "store", seconds);
  const Phase onTmpfs = Run(tmpfs, seconds);
  const Phase synced = RunSyncedCommits(disk / "synced", seconds);
  stop = true;
  writer.join();
  std::filesystem::remove_all(disk);

  auto line = [](const char* what, const Phase& p) {
    std::printf("%-7s %5zu frames: store per frame median %.3f ms, 99%% %.3f ms, longest %.3f ms, over 2 ms: %zu\n", what,
                p.ms.size(), p.At(0.5), p.At(0.99), p.Longest(), p.Over(2.0));
  };
  line("disk", onDisk);
  line("tmpfs", onTmpfs);
  line("synced", synced);
  std::printf("(synced: the same traffic with every commit synced and the checkpoint on the frame, as before)\n");
  std::printf("background writer: %ld MB written and synced\n", megabytes.load());
  std::printf("longest store time of a frame, disk against tmpfs: %.2fx (%.3f ms against %.3f ms)\n",
              onDisk.Longest() / std::max(onTmpfs.Longest(), 1e-6), onDisk.Longest(), onTmpfs.Longest());
  return 0;
}
