// The longest frame while another process holds the store's write lock for 10 s, against the
// longest frame of the same game without the lock, measured one after the other in one run.
//
// The frame is a headless level-23 game frame (twelve homing missiles with trails, waves, contacts)
// plus the store traffic of a run at its busiest: the highscore written every frame and the coin
// balance every sixth, committed to a real database file. Frames are paced at 60 per second, as a
// player sees them; the time measured is the frame's work, not the wait for the next tick.
//   store_lock_frame_bench [SECONDS]   (default 10)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "items/FloatingTextManager.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileWorld.h"
#include "persistence/PrefsManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  engine::Scene scene;
  tarvik::MissileWorld world;
  engine::Transform* aircraft = nullptr;
  engine::Rigidbody2D* aircraftBody = nullptr;
  float heading = 0.0f;
  int frame = 0;

  Game() {
    engine::Random::InitState(23);
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    managers->AddComponent<tarvik::UpdateManager>()->Reserve(4096);
    managers->AddComponent<tarvik::TimeManager>();
    managers->AddComponent<tarvik::GameManager>();
    auto* pools = managers->AddComponent<tarvik::PoolManager>();
    managers->AddComponent<tarvik::FloatingTextManager>();
    const tarvik::MissileSceneData* data = tarvik::MissileSceneData::Shared();
    if (!data) std::abort();
    world = tarvik::MissileWorld::Build(*data, pools);
    pools->Init();
    engine::GameObject* a = scene.CreateGameObject("Aircraft");
    a->SetTag("Player");
    a->SetLayer(engine::LayerMask::NameToLayer("Player"));
    aircraftBody = a->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    aircraftBody->SetFixedRotation(true);
    aircraft = a->transform();
    world.manager->SetMissileTarget(aircraft);
    world.manager->LockDifficultyLevel(23);
    world.manager->Init();
    for (int i = 0; i < 1800; ++i) Step(false);  // a full sky before anything is measured
  }

  void Step(bool store) {
    heading += 60.0f * kFrame;
    aircraft->SetRotation(heading);
    aircraftBody->SetVelocity(aircraft->up() * 14.0f);
    ++frame;
    if (store) {
      tarvik::PrefsManager::SaveHighscore(frame);
      if (frame % 6 == 0) tarvik::PrefsManager::SaveSoftCurrency(frame / 6);
    }
    scene.Tick(kFrame);
  }
};

struct Frames {
  std::vector<double> ms;
  double Longest() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
  double Median() const { return Quantile(0.5); }
  double Quantile(double q) const {
    if (ms.empty()) return 0.0;
    std::vector<double> s = ms;
    size_t i = std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())));
    std::nth_element(s.begin(), s.begin() + static_cast<long>(i), s.end());
    return s[i];
  }
};

// One paced frame; returns its work time in milliseconds.
double PacedFrame(Game& game, Clock::time_point& nextTick) {
  std::this_thread::sleep_until(nextTick);
  nextTick += std::chrono::microseconds(16667);
  auto start = Clock::now();
  game.Step(true);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The other process: takes the database's write lock, says so on stdout, holds it, lets go. It is
// this program again (exec'd), so it shares no SQLite state with the game's process.
int HoldLockChild(const char* file, double seconds) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file, &db) != SQLITE_OK) return 1;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  if (write(1, "x", 1) != 1) return 1;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}

pid_t HoldLock(const std::filesystem::path& file, double seconds, int& readyFd) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const std::string secondsText = std::to_string(seconds);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    execl("/proc/self/exe", "store_lock_frame_bench", "--hold-lock", file.c_str(), secondsText.c_str(), nullptr);
    _exit(127);
  }
  close(fds[1]);
  readyFd = fds[0];
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--hold-lock") return HoldLockChild(argv[2], std::atof(argv[3]));
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (seconds <= 0.0) {
    std::fprintf(stderr, "usage: store_lock_frame_bench [SECONDS]\n");
    return 2;
  }
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-lock-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path dir = pattern;
  engine::PlayerPrefs::SetDataDir(dir);
  const std::filesystem::path file = dir / engine::PlayerPrefs::kFileName;

  int exitCode = 0;
  {
    Game game;
    const int frames = static_cast<int>(seconds * 60.0);
    Frames normal, locked, after;
    auto tick = Clock::now();
    // The store is opened and warm before anything counts.
    for (int i = 0; i < 60; ++i) PacedFrame(game, tick);
    for (int i = 0; i < frames; ++i) normal.ms.push_back(PacedFrame(game, tick));

    int readyFd = -1;
    pid_t holder = HoldLock(file, seconds, readyFd);
    char ready = 0;
    if (read(readyFd, &ready, 1) != 1) return 1;
    close(readyFd);
    size_t mostWaiting = 0;
    tick = Clock::now();
    int status = 0;
    while (waitpid(holder, &status, WNOHANG) == 0) {
      locked.ms.push_back(PacedFrame(game, tick));
      mostWaiting = std::max(mostWaiting, engine::PlayerPrefs::Store().PendingWrites());
    }
    // The frames right after the lock goes, which commit what waited, count as well.
    for (int i = 0; i < 60; ++i) after.ms.push_back(PacedFrame(game, tick));
    const size_t stillWaiting = engine::PlayerPrefs::Store().PendingWrites();
    const int expected = game.frame;
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetDataDir(dir);
    const int stored = engine::PlayerPrefs::GetInt("highscore", -1);

    Frames all = locked;
    all.ms.insert(all.ms.end(), after.ms.begin(), after.ms.end());
    auto line = [](const char* what, const Frames& f) {
      std::printf("%-34s %4zu frames, median %7.3f ms, 99%% %7.3f ms, longest %7.3f ms\n", what, f.ms.size(), f.Median(),
                  f.Quantile(0.99), f.Longest());
    };
    line("normal frames:", normal);
    line("frames while the lock is held:", locked);
    line("the second after it goes:", after);
    std::printf("longest frame with the lock held or just after - longest normal frame: %.3f ms (budget 16 ms); "
                "ratio %.2f\n",
                all.Longest() - normal.Longest(), normal.Longest() > 0 ? all.Longest() / normal.Longest() : 0.0);
    std::printf("writes waiting at most: %zu, still waiting a second after the lock went: %zu\n", mostWaiting,
                stillWaiting);
    std::printf("highscore after reopening: %d (last written %d)\n", stored, expected);
    if (stored != expected || stillWaiting != 0 || mostWaiting == 0) exitCode = 1;
  }
  engine::PlayerPrefs::SetDataDir({});
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return exitCode;
}
