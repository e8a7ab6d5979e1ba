// A headless game frame at level 23 (twelve homing missiles with their trails, the alerts and waves
// of that level, the scheduler, contacts) against a bare Box2D step with the same bodies, measured
// alternately in one run. Reports microseconds per frame for both, their ratio, and the heap
// allocations per frame: all frames, and the frames in which no missile was created or removed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "items/FloatingTextManager.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileWorld.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame, so both sides step once

// Counts creations and removals, to tell quiet frames from frames with missile churn.
struct Churn : tarvik::IEventListener {
  long long events = 0;
  Churn() {
    for (const char* e : {tarvik::CustomEvent::MISSILE_CREATED, tarvik::CustomEvent::MISSILE_EXPLODED,
                          tarvik::CustomEvent::MISSILE_DEACTIVATED}) {
      tarvik::EventManager::AddEventListener(e, this);
    }
  }
  void HandleEvent(const std::string&, tarvik::IEventDispatcher*) override { ++events; }
};

struct GameFixture {
  engine::Scene scene;
  tarvik::MissileWorld world;
  engine::Transform* aircraft = nullptr;
  engine::Rigidbody2D* aircraftBody = nullptr;
  float heading = 0.0f;
  Churn churn;
  // Removals are finished one explosion or one shrink after they begin.
  int settleFrames = 0;

  GameFixture() {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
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
    // No contact area: the benchmark aircraft is never hit, so the sky stays full.
    aircraft = a->transform();

    world.manager->SetMissileTarget(aircraft);
    world.manager->LockDifficultyLevel(23);
    world.manager->Init();
    for (int i = 0; i < 1500; ++i) Step();  // 30 s: a full sky, trails at length, waves under way
  }

  void Step() {
    // A wide circle, as a player holding one turn now and then would fly.
    heading += 60.0f * kFrame;
    aircraft->SetRotation(heading);
    aircraftBody->SetVelocity(aircraft->up() * 14.0f);
    scene.Tick(kFrame);
  }
};

// The same bodies in a bare Box2D world: twelve missile sensors and the aircraft, velocities set
// each step as the game does.
struct BareFixture {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> bodies;
  float t = 0.0f;

  BareFixture() {
    world.SetAllowSleeping(false);
    for (int i = 0; i < 13; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.gravityScale = 0.0f;
      def.position.Set(std::cos(i * 0.5f) * 10.0f, std::sin(i * 0.5f) * 10.0f);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = i == 0 ? 0.3f : 0.2f;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = true;
      body->CreateFixture(&fd);
      bodies.push_back(body);
    }
  }

  void Step() {
    t += kFrame;
    for (size_t i = 0; i < bodies.size(); ++i) {
      float a = t + static_cast<float>(i);
      bodies[i]->SetLinearVelocity(b2Vec2(std::cos(a) * 16.0f, std::sin(a) * 16.0f));
    }
    world.Step(kFrame, 8, 3);
  }
};

void BM_MissileFrameLevel23(benchmark::State& state) {
  GameFixture game;
  BareFixture bare;
  using Clock = std::chrono::steady_clock;
  double gameSeconds = 0.0, bareSeconds = 0.0;
  long long frames = 0, quietFrames = 0, allocations = 0, quietAllocations = 0, liveMissiles = 0;
  for (auto _ : state) {
    long long churnBefore = game.churn.events;
    long long allocBefore = g_allocations.load(std::memory_order_relaxed);
    g_counting = true;
    auto t0 = Clock::now();
    game.Step();
    auto t1 = Clock::now();
    g_counting = false;
    long long frameAllocations = g_allocations.load(std::memory_order_relaxed) - allocBefore;
    bare.Step();
    auto t2 = Clock::now();
    gameSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());

    ++frames;
    allocations += frameAllocations;
    liveMissiles += game.world.manager->GetLiveMissileCount();
    if (game.churn.events != churnBefore) {
      game.settleFrames = 60;  // the explosion or shrink that follows is part of the removal
    } else if (game.settleFrames > 0) {
      --game.settleFrames;
    } else {
      ++quietFrames;
      quietAllocations += frameAllocations;
    }
  }
  double gameUs = gameSeconds / static_cast<double>(frames) * 1e6;
  double bareUs = bareSeconds / static_cast<double>(frames) * 1e6;
  state.counters["frame_us"] = gameUs;
  state.counters["box2d_step_us"] = bareUs;
  state.counters["ratio"] = gameUs / bareUs;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : -1.0;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["live_missiles"] = static_cast<double>(liveMissiles) / static_cast<double>(frames);
  state.counters["waves_run"] = game.world.manager->GetRunCounters().wavesRun;
}
BENCHMARK(BM_MissileFrameLevel23)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
