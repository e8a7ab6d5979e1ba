// A physics step with 1,000 moving sensor bodies through the engine (Rigidbody2D, trigger
// CircleCollider2D, transform sync, trigger delivery to a behaviour) against the same step on a
// bare b2World with the same bodies and a listener that only counts contacts. Both run alternately
// in one loop, so the machine's load affects them alike. Reports µs per step, the ratio
// (engine / bare), trigger calls per step and heap allocations per engine step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include "AllocationCounter.h"

namespace {

constexpr int kBodies = 1000;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 8.0f;
constexpr float kTurn = 1.5f;  // radians per second: each body circles, so the crowd stays put
constexpr float kSide = 160.0f;

// Start placement and heading of body i, the same on both sides.
void Start(int i, float& x, float& y, float& heading) {
  unsigned h = static_cast<unsigned>(i) * 2654435761u;
  x = static_cast<float>(h % 10007u) / 10007.0f * kSide - kSide / 2;
  y = static_cast<float>((h >> 8) % 10009u) / 10009.0f * kSide - kSide / 2;
  heading = static_cast<float>(i % 360) * 0.0174533f;
}

struct Counter : engine::Behaviour {
  void OnTriggerEnter2D(engine::Collider2D&) override { ++calls; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++calls; }
  long long calls = 0;
};

struct EngineSide {
  engine::Scene scene;
  std::vector<engine::Rigidbody2D*> bodies;
  std::vector<Counter*> counters;
  std::vector<float> headings;

  EngineSide() {
    for (int i = 0; i < kBodies; ++i) {
      float x, y, a;
      Start(i, x, y, a);
      engine::GameObject* go = scene.CreateGameObject("missile");
      go->transform()->SetPosition({x, y});
      bodies.push_back(go->AddComponent<engine::Rigidbody2D>());
      go->AddComponent<engine::CircleCollider2D>(0.5f)->SetIsTrigger(true);
      counters.push_back(go->AddComponent<Counter>());
      headings.push_back(a);
    }
  }
  void Step() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      headings[i] += kTurn * kStep;
      bodies[i]->SetVelocity({kSpeed * std::cos(headings[i]), kSpeed * std::sin(headings[i])});
    }
    scene.physics().Step(kStep);
    scene.physics().DispatchTriggers();
  }
  long long Calls() const {
    long long n = 0;
    for (const Counter* c : counters) n += c->calls;
    return n;
  }
};

struct CountingListener : b2ContactListener {
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
  long long events = 0;
};

struct BareSide {
  b2World world{b2Vec2(0.0f, 0.0f)};
  CountingListener listener;
  std::vector<b2Body*> bodies;
  std::vector<float> headings;

  BareSide() {
    world.SetAllowSleeping(false);
    world.SetContactListener(&listener);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (int i = 0; i < kBodies; ++i) {
      float x, y, a;
      Start(i, x, y, a);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(x, y);
      def.gravityScale = 0.0f;
      def.allowSleep = false;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.isSensor = true;
      fd.density = 0.0f;
      body->CreateFixture(&fd);
      bodies.push_back(body);
      headings.push_back(a);
    }
  }
  void Step() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      headings[i] += kTurn * kStep;
      bodies[i]->SetLinearVelocity(b2Vec2(kSpeed * std::cos(headings[i]), kSpeed * std::sin(headings[i])));
    }
    world.Step(kStep, 8, 3);
  }
};

void BM_BareWorldStep(benchmark::State& state) {
  BareSide bare;
  for (auto _ : state) {
    bare.Step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_BareWorldStep);

void BM_EngineStep(benchmark::State& state) {
  EngineSide side;
  for (auto _ : state) {
    side.Step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_EngineStep);

void BM_EngineStepVsBareWorld(benchmark::State& state) {
  using Steady = std::chrono::steady_clock;
  BareSide bare;
  EngineSide side;
  // Warm up both so the engine's event queue and Box2D's pools have reached their size.
  for (int i = 0; i < 50; ++i) {
    bare.Step();
    side.Step();
  }
  Steady::duration bareTime{}, engineTime{};
  long long steps = 0;
  long long callsBefore = side.Calls();
  long long eventsBefore = bare.listener.events;
  g_allocations = 0;
  for (auto _ : state) {
    auto t0 = Steady::now();
    bare.Step();
    benchmark::ClobberMemory();
    auto t1 = Steady::now();
    g_counting = true;
    side.Step();
    g_counting = false;
    benchmark::ClobberMemory();
    auto t2 = Steady::now();
    bareTime += t1 - t0;
    engineTime += t2 - t1;
    ++steps;
  }
  const double bareNs = std::chrono::duration<double, std::nano>(bareTime).count();
  const double engineNs = std::chrono::duration<double, std::nano>(engineTime).count();
  const double n = static_cast<double>(steps);
  state.counters["bare_us_per_step"] = bareNs / 1000.0 / n;
  state.counters["engine_us_per_step"] = engineNs / 1000.0 / n;
  state.counters["ratio"] = bareNs > 0.0 ? engineNs / bareNs : 0.0;
  state.counters["contacts_per_step"] = static_cast<double>(bare.listener.events - eventsBefore) / n;
  state.counters["trigger_calls_per_step"] = static_cast<double>(side.Calls() - callsBefore) / n;
  state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load()) / n;
}
BENCHMARK(BM_EngineStepVsBareWorld);

}  // namespace

BENCHMARK_MAIN();
