// Start-up and memory of a software-rendered window, against a bare SDL2 program with the game's
// hints that presents one PNG (its splash), then loads every sprite the game holds when it plays
// and presents again; both as separate processes under SDL's offscreen video driver with the
// software renderer (the machine needs no display), at the reference canvas size 1080 x 1920.
//
// BM_FirstFrame: from the fork to the first presented frame (the splash) and to the point where
// every sprite is loaded (the game could play; its splash itself stays for its logo's time).
// Counters: game_/bare_first_frame_ms and splash_ratio; game_sprites_decoded_ms,
// bare_sprites_loaded_ms and play_ratio; the game's extra time over the bare program for each.
//
// BM_PeakRss: both run side by side for 60 s (TARVIK_RSS_SECONDS overrides), every sprite loaded
// on both sides, then their peak resident set sizes (VmHWM) are read. Counters:
// game_peak_rss_mb, bare_peak_rss_mb, extra_mb, rss_ratio.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/SpriteCatalog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A child process with its stdout and stderr on one pipe.
struct Child {
  pid_t pid = -1;
  int out = -1;
  Clock::time_point started;
  std::string seen;

  explicit Child(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return;
    started = Clock::now();
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("SDL_RENDER_DRIVER", "software", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    fcntl(out, F_SETFL, O_NONBLOCK);
  }
  ~Child() {
    Stop();
    if (out >= 0) close(out);
  }
  // Seconds from the fork until `text` appears in the output; negative on timeout or exit.
  double Until(const std::string& text, double timeoutSeconds = 30.0) {
    const auto deadline = started + std::chrono::duration<double>(timeoutSeconds);
    while (seen.find(text) == std::string::npos) {
      if (Clock::now() > deadline) return -1.0;
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        char buf[4096];
        ssize_t n = read(out, buf, sizeof buf);
        if (n == 0) return -1.0;  // it exited
        if (n > 0) {
          seen.append(buf, size_t(n));
          if (seen.find(text) != std::string::npos) break;
        }
      }
    }
    return std::chrono::duration<double>(Clock::now() - started).count();
  }
  // Peak resident set size so far, bytes.
  int64_t PeakRss() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
  }
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    pid = -1;
  }
};

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::string p = (std::filesystem::temp_directory_path() / "tarvik-startup-XXXXXX").string();
    if (mkdtemp(p.data())) path = p;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::vector<std::string> Game(const ScratchDir& data) {
  return {TARVIK_APP_PATH, "--window-size", "1080x1920", "--data-dir", data.path.string()};
}
// The image files of the game's sprite manifest, one a line, for the bare program to load.
std::string SpriteList(const ScratchDir& dir) {
  const std::string path = (dir.path / "sprites.txt").string();
  std::ofstream out(path);
  const engine::render::SpriteCatalog catalog = engine::render::SpriteCatalog::LoadFile();
  std::vector<std::string> files;
  for (const std::string& id : catalog.SpriteIds()) {
    if (const engine::render::SpriteInfo* s = catalog.Find(id)) files.push_back(engine::Resources::Find(s->file).string());
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const std::string& f : files) out << f << "\n";
  return path;
}
std::vector<std::string> Bare(const std::string& sprites) { return {BARE_FIRST_FRAME_PATH, BARE_IMAGE_PATH, "1080", "1920", sprites}; }

void BM_FirstFrame(benchmark::State& state) {
  ScratchDir data;
  ScratchDir lists;
  const std::string sprites = SpriteList(lists);
  double game = 0, play = 0, bare = 0, bareLoaded = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    // Alternating, so both see the same machine.
    Child b(Bare(sprites));
    double tb = b.Until("presented");
    double tl = b.Until("loaded");
    b.Stop();
    Child g(Game(data));
    double tg = g.Until("first frame presented");
    double tp = g.Until("every sprite decoded");
    g.Stop();
    if (tb < 0 || tl < 0 || tg < 0 || tp < 0) {
      state.SkipWithError(("a program did not present a frame: " + g.seen + b.seen).c_str());
      return;
    }
    bare += tb;
    bareLoaded += tl;
    game += tg;
    play += tp;
    ++runs;
  }
  const double n = double(runs);
  state.counters["bare_first_frame_ms"] = bare * 1000.0 / n;
  state.counters["game_first_frame_ms"] = game * 1000.0 / n;
  state.counters["game_sprites_decoded_ms"] = play * 1000.0 / n;
  state.counters["bare_sprites_loaded_ms"] = bareLoaded * 1000.0 / n;
  state.counters["first_frame_extra_ms"] = (game - bare) * 1000.0 / n;
  state.counters["sprites_decoded_extra_ms"] = (play - bareLoaded) * 1000.0 / n;
  state.counters["splash_ratio"] = game / bare;
  state.counters["play_ratio"] = play / bareLoaded;
}

void BM_PeakRss(benchmark::State& state) {
  const char* env = std::getenv("TARVIK_RSS_SECONDS");
  const double seconds = env ? std::atof(env) : 60.0;
  ScratchDir data;
  ScratchDir lists;
  const std::string sprites = SpriteList(lists);
  for (auto _ : state) {
    Child b(Bare(sprites));
    Child g(Game(data));
    if (b.Until("loaded") < 0 || g.Until("every sprite decoded") < 0) {
      state.SkipWithError(("a program did not present a frame: " + g.seen + b.seen).c_str());
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double mb = 1024.0 * 1024.0;
    const double gameRss = double(g.PeakRss()) / mb, bareRss = double(b.PeakRss()) / mb;
    state.counters["game_peak_rss_mb"] = gameRss;
    state.counters["bare_peak_rss_mb"] = bareRss;
    state.counters["extra_mb"] = gameRss - bareRss;
    state.counters["rss_ratio"] = gameRss / bareRss;
  }
}

}  // namespace

BENCHMARK(BM_FirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeakRss)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
