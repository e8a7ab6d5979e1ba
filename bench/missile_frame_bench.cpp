// A headless game frame at level 23 (twelve homing missiles with their trails, the alerts and waves
// of that level, the scheduler, contacts, a token and a power-up item in the sky, a power-up
// running on the aircraft, the camera following it and the edge pointers of everything out of
// view) against a bare Box2D step with the same bodies, measured alternately in one run. Reports
// microseconds per frame for both, their ratio, and the heap allocations per frame: all frames, and
// the frames in which nothing was created or removed.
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
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/CameraController.h"
#include "flight/IPowerUpable.h"
#include "items/FloatingTextManager.h"
#include "items/IndicatorManager.h"
#include "items/ItemManager.h"
#include "items/ItemSceneData.h"
#include "items/ItemWorld.h"
#include "items/PowerUpController.h"
#include "items/PowerUpEffectFactory.h"
#include "items/PowerUpItemHandler.h"
#include "items/TokenItemHandler.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileWorld.h"
#include "missiles/MissleTrail.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame, so both sides step once

// Counts creations and removals, to tell quiet frames from frames with churn (missiles, a power-up
// started again when the last one ran out).
struct Churn : tarvik::IEventListener {
  long long events = 0;
  Churn() {
    for (const char* e : {tarvik::CustomEvent::MISSILE_CREATED, tarvik::CustomEvent::MISSILE_EXPLODED,
                          tarvik::CustomEvent::MISSILE_DEACTIVATED, tarvik::CustomEvent::POWERUP_USED}) {
      tarvik::EventManager::AddEventListener(e, this);
    }
  }
  void HandleEvent(const std::string&, tarvik::IEventDispatcher*) override { ++events; }
};

// The aircraft as the power-up controller sees it.
struct Flyer : tarvik::IPowerUpable {
  engine::Transform* placement = nullptr;
  tarvik::PowerUpController* controller = nullptr;
  engine::Vector2 GetPosition() const override { return placement->position(); }
  engine::Transform* GetPlacement() override { return placement; }
  tarvik::PowerUpController* GetPowerUpController() override { return controller; }
  void OnPowerUpStart(tarvik::PowerUpType) override {}
  void OnPowerUpEnd(tarvik::PowerUpType) override {}
};

struct GameFixture {
  engine::Scene scene;
  tarvik::MissileWorld world;
  tarvik::ItemWorld items;
  Flyer flyer;
  std::unique_ptr<tarvik::PowerUpController> powerUps;
  engine::Transform* trails = nullptr;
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
    const tarvik::MissileSceneData* data = tarvik::MissileSceneData::Shared();
    tarvik::ItemSceneData itemData;
    std::vector<std::string> errors;
    if (!data || !tarvik::ItemSceneData::Load(itemData, errors)) std::abort();
    world = tarvik::MissileWorld::Build(*data, pools);
    items = tarvik::ItemWorld::Build(itemData, pools);
    pools->Init();
    trails = world.misslesContainer;

    engine::GameObject* a = scene.CreateGameObject("Aircraft");
    a->SetTag("Player");
    a->SetLayer(engine::LayerMask::NameToLayer("Player"));
    aircraftBody = a->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    aircraftBody->SetFixedRotation(true);
    // No contact area: the benchmark aircraft is never hit and collects nothing, so the sky stays full.
    aircraft = a->transform();

    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(15.0f);
    auto* camera = cam->AddComponent<tarvik::CameraController>();
    camera->viewportBounds = {0.06f, 0.88f, 0.94f, 0.12f};
    camera->SetTarget(aircraft);

    flyer.placement = aircraft;
    powerUps = std::make_unique<tarvik::PowerUpController>(&flyer);
    flyer.controller = powerUps.get();
    powerUps->Init();

    world.manager->SetMissileTarget(aircraft);
    world.manager->LockDifficultyLevel(23);
    world.manager->Init();
    items.manager->SetTarget(aircraft);
    items.manager->Init();
    // The power-up the sky holds; its source waits until it is collected.
    auto& templates = items.powerUps->powerUpTemplates;
    if (tarvik::GameItem* p = templates.front().Instantiate()) p->Init(items.powerUps, {12.0f, 20.0f}, items.itemsContainer);
    items.powerUps->DisableItemCreation();
    for (int i = 0; i < 1500; ++i) Step();  // 30 s: a full sky, trails at length, waves under way
  }

  int Pointers() const {
    int n = 0;
    for (engine::Transform* t : items.indicators->indicatorsContainer->children()) n += t->gameObject()->activeSelf();
    return n;
  }
  int TrailPieces() const {
    int n = 0;
    for (engine::Transform* t : trails->children()) n += t->gameObject()->activeSelf() && t->gameObject()->GetComponent<tarvik::MissleTrail>();
    return n;
  }

  void Step() {
    // A shield runs all the time (started again when it runs out). Not slow motion: slower missiles
    // would lay fewer trail pieces and flatter the frame.
    if (powerUps->RunningCount() == 0) powerUps->ApplyPowerUp(tarvik::PowerUpEffectFactory::CreatePowerUpEffect(tarvik::PowerUpType::SHIELD));
    // A wide circle, as a player holding one turn now and then would fly.
    heading += 60.0f * kFrame;
    aircraft->SetRotation(heading);
    aircraftBody->SetVelocity(aircraft->up() * 14.0f);
    scene.Tick(kFrame);
  }
};

// The same bodies in a bare Box2D world: twelve missile sensors, the aircraft and the two items,
// velocities set each step as the game does.
struct BareFixture {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> bodies;
  float t = 0.0f;

  BareFixture() {
    world.SetAllowSleeping(false);
    for (int i = 0; i < 15; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.gravityScale = 0.0f;
      def.position.Set(std::cos(i * 0.5f) * 10.0f, std::sin(i * 0.5f) * 10.0f);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = i == 0 ? 0.3f : i >= 13 ? 0.5f : 0.2f;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = true;
      body->CreateFixture(&fd);
      bodies.push_back(body);
    }
  }

  void Step() {
    t += kFrame;
    for (size_t i = 0; i < 13; ++i) {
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
  long long frames = 0, quietFrames = 0, allocations = 0, quietAllocations = 0, liveMissiles = 0, pointers = 0, pieces = 0;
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
    if (frames % 16 == 0) {
      pointers += game.Pointers();
      pieces += game.TrailPieces();
    }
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
  state.counters["pointers"] = static_cast<double>(pointers) / static_cast<double>(frames / 16);
  state.counters["trail_pieces"] = static_cast<double>(pieces) / static_cast<double>(frames / 16);
  state.counters["items_in_sky"] = static_cast<double>(game.items.itemsContainer->childCount());
}
BENCHMARK(BM_MissileFrameLevel23)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
