// The update manager's per-frame walk over 10,000 registered objects against a plain loop calling
// the same virtual operation on the same objects, measured alternately in one run. Reports the
// ratio (manager / plain loop) and the heap allocations made per dispatched frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/UpdateManager.h"
#include "engine/Scene.h"

#include "AllocationCounter.h"

namespace {

constexpr int kObjects = 10000;

struct Clock : tarvik::IUpdatable {
  void OnUpdate() override { ticks += 1; }
  long long ticks = 0;
};

struct Fixture {
  engine::Scene scene;
  std::vector<Clock> clocks = std::vector<Clock>(kObjects);
  std::vector<tarvik::IUpdatable*> plain;
  tarvik::UpdateManager* manager = nullptr;

  Fixture() {
    manager = scene.CreateGameObject("UpdateManager")->AddComponent<tarvik::UpdateManager>();
    plain.reserve(kObjects);
    for (Clock& c : clocks) {
      plain.push_back(&c);
      manager->AddUpdatable(&c);
    }
  }
};

// A real virtual call per object, as the manager makes: without this the compiler sees the only
// implementation in this file and inlines it behind a type check, which no game loop gets.
__attribute__((noinline, optimize("no-devirtualize-speculatively"))) void PlainLoop(const std::vector<tarvik::IUpdatable*>& list) {
  for (size_t i = 0; i < list.size(); ++i) list[i]->OnUpdate();
}

__attribute__((noinline)) void ManagerWalk(tarvik::UpdateManager* manager) { manager->Update(); }

void BM_PlainLoop(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    PlainLoop(f.plain);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoop);

void BM_UpdateManager(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    ManagerWalk(f.manager);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdateManager);

// Both walks alternate inside one loop, so the machine's load affects them alike.
void BM_UpdateManagerVsPlainLoop(benchmark::State& state) {
  using Steady = std::chrono::steady_clock;
  Fixture f;
  Steady::duration plain{}, managed{};
  long long frames = 0;
  g_allocations = 0;
  for (auto _ : state) {
    auto t0 = Steady::now();
    PlainLoop(f.plain);
    benchmark::ClobberMemory();
    auto t1 = Steady::now();
    g_counting = true;
    ManagerWalk(f.manager);
    g_counting = false;
    benchmark::ClobberMemory();
    auto t2 = Steady::now();
    plain += t1 - t0;
    managed += t2 - t1;
    ++frames;
  }
  const double plainNs = std::chrono::duration<double, std::nano>(plain).count();
  const double managedNs = std::chrono::duration<double, std::nano>(managed).count();
  state.counters["plain_us_per_frame"] = plainNs / 1000.0 / static_cast<double>(frames);
  state.counters["manager_us_per_frame"] = managedNs / 1000.0 / static_cast<double>(frames);
  state.counters["ratio"] = plainNs > 0.0 ? managedNs / plainNs : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load()) / static_cast<double>(frames);
}
BENCHMARK(BM_UpdateManagerVsPlainLoop);

}  // namespace

BENCHMARK_MAIN();
