// A headless game frame of 1/60 s at level 23 against a bare Box2D world with the same bodies,
// stepped the same way (fixed steps of 0.02 s accumulated over the frames, as the engine does),
// measured alternately in one run. The game frame is what level 23 does: the level's scheduler
// and its waves make missiles (inside the timed frame), missiles die by collision or old age and
// are taken out, with their trails and edge pointers, contacts, a token and a power-up item in the
// sky, a power-up running on the aircraft and the camera following it. The bare frame creates and
// destroys the bodies the game created and destroyed in its frame (timed), then steps. Reports
// microseconds per frame for both, their ratio (game frame against bare Box2D frame) and the heap
// allocations per frame: all frames, and the frames in which nothing was created or removed.
// BM_MissileFrameHeadless plays the same frame at other levels with nothing drawn.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "missiles/BaseMissile.h"
#include "missiles/MissileManager.h"
#include "missiles/MissileWorld.h"
#include "missiles/MissileStrategy.h"
#include "missiles/MissleTrail.h"
#include "missiles/SpawnPointController.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the game's frame rate
constexpr float kFixedStep = 0.02f;     // the engine's physics step
// A removal is finished one explosion or one shrink after it begins.
constexpr int kSettleFrames = 72;
// Figures are medians over blocks of frames: a block in which the machine took the core away shows
// as an outlier instead of raising the mean.
constexpr int kBlockFrames = 240;

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// Counts creations and removals, to tell quiet frames from frames with churn (missiles, a power-up
// started again when the last one ran out).
struct Churn : tarvik::IEventListener {
  static constexpr const char* kEvents[] = {tarvik::CustomEvent::MISSILE_CREATED, tarvik::CustomEvent::MISSILE_EXPLODED,
                                            tarvik::CustomEvent::MISSILE_DEACTIVATED, tarvik::CustomEvent::POWERUP_USED};
  long long events = 0;
  Churn() {
    for (const char* e : kEvents) tarvik::EventManager::AddEventListener(e, this);
  }
  // The next benchmark's scene raises the same events.
  ~Churn() override {
    for (const char* e : kEvents) tarvik::EventManager::RemoveEventListener(e, this);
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
  long long churnBefore = 0;
  int settleFrames = kSettleFrames;
  size_t runningBefore = 0;

  explicit GameFixture(int level) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Random::InitState(static_cast<uint32_t>(level));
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
    world.manager->LockDifficultyLevel(level);
    world.manager->Init();
    items.manager->SetTarget(aircraft);
    items.manager->Init();
    // The power-up the sky holds; its source waits until it is collected.
    auto& templates = items.powerUps->powerUpTemplates;
    if (tarvik::GameItem* p = templates.front().Instantiate()) p->Init(items.powerUps, {12.0f, 20.0f}, items.itemsContainer);
    items.powerUps->DisableItemCreation();
    for (int i = 0; i < 1800; ++i) {  // 30 s: a full sky, trails at length
      Prepare();
      Step();
      Settle();
    }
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
  int MissilesWithIndicator() const {
    int n = 0;
    for (tarvik::BaseMissile* m : world.manager->GetMissiles()) n += m->GetIndicator() != nullptr;
    return n;
  }

  // Untimed: marks where this frame's churn starts.
  void Prepare() {
    churnBefore = churn.events;
    runningBefore = powerUps->RunningCount();
  }

  // After a frame: true when nothing was created or removed in it or in the frames a removal takes
  // to finish (an explosion, a shrink, a power-up that ran out).
  bool Settle() {
    if (churn.events != churnBefore || powerUps->RunningCount() != runningBefore) {
      settleFrames = kSettleFrames;
      return false;
    }
    if (settleFrames > 0) {
      --settleFrames;
      return false;
    }
    return true;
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

// The game world's bodies copied into a bare Box2D world (same kinds, shapes, sensors and filters)
// and stepped as the engine steps: fixed steps of 0.02 s accumulated over frames of 1/60 s. A bare
// frame first creates the bodies the game created in its frame and destroys those it destroyed
// (timed, as the game's frame times its own); outside the timing, every bare body then takes the
// place and velocity of its game counterpart, so both worlds have the same bodies in the same
// places and the same contacts to find.
struct BareFixture {
  enum class Kind { Aircraft, Missile, Other };
  struct Body {
    b2Body* body;
    Kind kind;
  };
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<Body> bodies;
  float accumulator = 0.0f;

  static Kind KindOf(b2Body* g) {
    if (!g->GetFixtureList()) return Kind::Aircraft;  // the benchmark aircraft has no contact area
    auto* collider = reinterpret_cast<engine::Collider2D*>(g->GetFixtureList()->GetUserData().pointer);
    engine::Rigidbody2D* rb = collider ? collider->attachedRigidbody() : nullptr;
    return rb && rb->gameObject()->GetComponent<tarvik::BaseMissile>() ? Kind::Missile : Kind::Other;
  }

  // A game body as the bare world knows it: its address and its first collider (Box2D may put a
  // new body where an old one was).
  using Identity = std::pair<b2Body*, uintptr_t>;
  struct IdentityHash {
    size_t operator()(const Identity& i) const { return std::hash<void*>()(i.first) ^ (std::hash<uintptr_t>()(i.second) << 1); }
  };
  static Identity IdentityOf(b2Body* g) { return {g, g->GetFixtureList() ? g->GetFixtureList()->GetUserData().pointer : 0}; }
  std::unordered_map<Identity, size_t, IdentityHash> known;  // index into bodies
  std::vector<b2Body*> toCreate;  // game bodies new since the last frame
  std::vector<size_t> toDestroy;  // bare bodies whose game body went
  std::vector<size_t> freeSlots;

  explicit BareFixture(b2World& game) {
    world.SetAllowSleeping(false);
    for (b2Body* g = game.GetBodyList(); g; g = g->GetNext()) {
      known[IdentityOf(g)] = bodies.size();
      bodies.push_back({Copy(g), KindOf(g)});
    }
  }

  b2Body* Copy(b2Body* g) {
    {
      b2BodyDef def;
      def.type = g->GetType();
      def.position = g->GetPosition();
      def.angle = g->GetAngle();
      def.linearVelocity = g->GetLinearVelocity();
      def.fixedRotation = g->IsFixedRotation();
      def.gravityScale = g->GetGravityScale();
      def.allowSleep = false;
      b2Body* body = world.CreateBody(&def);
      for (b2Fixture* f = g->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        fd.density = f->GetDensity();
        body->CreateFixture(&fd);
      }
      return body;
    }
  }

  // Untimed: which bodies the game created and destroyed in its last frame.
  void Diff(b2World& game) {
    toCreate.clear();
    toDestroy.clear();
    std::unordered_map<Identity, size_t, IdentityHash> seen;
    seen.reserve(known.size() + 16);
    for (b2Body* g = game.GetBodyList(); g; g = g->GetNext()) {
      auto it = known.find(IdentityOf(g));
      if (it == known.end()) toCreate.push_back(g);
      else seen.insert(*it);
    }
    for (const auto& [id, index] : known) {
      if (!seen.count(id)) toDestroy.push_back(index);
    }
    known.swap(seen);
  }

  // Timed, before the frame's steps: the same creations and removals.
  void Churn() {
    for (size_t index : toDestroy) {
      world.DestroyBody(bodies[index].body);
      bodies[index].body = nullptr;
      freeSlots.push_back(index);
    }
    for (b2Body* g : toCreate) {
      size_t index = bodies.size();
      if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
      } else {
        bodies.push_back({nullptr, Kind::Other});
      }
      bodies[index] = {Copy(g), KindOf(g)};
      known[IdentityOf(g)] = index;
    }
  }

  size_t BodyCount() const { return static_cast<size_t>(world.GetBodyCount()); }
  int ContactCount() const { return world.GetContactCount(); }

  // Untimed.
  void Follow(b2World& game) {
    for (b2Body* g = game.GetBodyList(); g; g = g->GetNext()) {
      auto it = known.find(IdentityOf(g));
      if (it == known.end() || !bodies[it->second].body) continue;
      b2Body* b = bodies[it->second].body;
      b->SetTransform(g->GetPosition(), g->GetAngle());
      b->SetLinearVelocity(g->GetLinearVelocity());
      b->SetEnabled(g->IsEnabled());
    }
  }

  // The engine's accumulation, tolerance included.
  void Frame() {
    accumulator += kFrame;
    while (accumulator + 1e-6f >= kFixedStep) {
      accumulator -= kFixedStep;
      if (accumulator < 0.0f) accumulator = 0.0f;
      world.Step(kFixedStep, 8, 3);
    }
  }
};

void RunMissileFrame(benchmark::State& state, int level) {
  GameFixture game(level);
  b2World& gameWorld = game.scene.physics().world();
  BareFixture bare(gameWorld);
  using Clock = std::chrono::steady_clock;
  double gameSeconds = 0.0, bareSeconds = 0.0, blockGame = 0.0, blockBare = 0.0;
  std::vector<double> blockGameUs, blockBareUs, blockRatios;
  long long frames = 0, quietFrames = 0, allocations = 0, quietAllocations = 0, liveMissiles = 0, pointers = 0, pieces = 0,
            indicators = 0, samples = 0, contacts = 0, bareContacts = 0;
  long long created = 0, destroyed = 0;
  const uint64_t stepsBefore = game.scene.stats().fixedSteps;
  for (auto _ : state) {
    game.Prepare();
    liveMissiles += game.world.manager->GetLiveMissileCount();
    long long allocBefore = g_allocations.load(std::memory_order_relaxed);
    g_counting = true;
    auto t0 = Clock::now();
    game.Step();
    auto t1 = Clock::now();
    g_counting = false;
    long long frameAllocations = g_allocations.load(std::memory_order_relaxed) - allocBefore;
    bare.Diff(gameWorld);
    created += static_cast<long long>(bare.toCreate.size());
    destroyed += static_cast<long long>(bare.toDestroy.size());
    auto t2 = Clock::now();
    bare.Churn();
    auto t2b = Clock::now();
    bare.Follow(gameWorld);  // untimed: the places the game's bodies reached
    auto t2c = Clock::now();
    bare.Frame();
    auto t3 = Clock::now();
    const double g = std::chrono::duration<double>(t1 - t0).count();
    const double b = std::chrono::duration<double>(t2b - t2).count() + std::chrono::duration<double>(t3 - t2c).count();
    gameSeconds += g;
    bareSeconds += b;
    blockGame += g;
    blockBare += b;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());

    ++frames;
    if (frames % kBlockFrames == 0) {
      blockGameUs.push_back(blockGame / kBlockFrames * 1e6);
      blockBareUs.push_back(blockBare / kBlockFrames * 1e6);
      blockRatios.push_back(blockGame / blockBare);
      blockGame = blockBare = 0.0;
    }
    allocations += frameAllocations;
    if (frames % 16 == 0) {
      ++samples;
      pointers += game.Pointers();
      pieces += game.TrailPieces();
      indicators += game.MissilesWithIndicator();
      contacts += gameWorld.GetContactCount();
      bareContacts += bare.ContactCount();
    }
    if (game.Settle()) {
      ++quietFrames;
      quietAllocations += frameAllocations;
    }
  }
  const auto n = static_cast<double>(frames);
  const auto s = static_cast<double>(samples);
  state.counters["frame_us"] = Median(blockGameUs);
  state.counters["box2d_frame_us"] = Median(blockBareUs);
  state.counters["ratio"] = Median(blockRatios);
  state.counters["mean_frame_us"] = gameSeconds / n * 1e6;
  state.counters["mean_ratio"] = gameSeconds / bareSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : -1.0;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["steps_per_frame"] = static_cast<double>(game.scene.stats().fixedSteps - stepsBefore) / n;
  state.counters["live_missiles"] = static_cast<double>(liveMissiles) / n;
  state.counters["bodies_created_per_s"] = static_cast<double>(created) / (n * kFrame);
  state.counters["bodies_destroyed_per_s"] = static_cast<double>(destroyed) / (n * kFrame);
  state.counters["with_indicator"] = static_cast<double>(indicators) / s;
  state.counters["pointers"] = static_cast<double>(pointers) / s;
  state.counters["trail_pieces"] = static_cast<double>(pieces) / s;
  state.counters["items_in_sky"] = static_cast<double>(game.items.itemsContainer->childCount());
  state.counters["bodies"] = static_cast<double>(game.scene.physics().bodyCount());
  state.counters["bare_bodies"] = static_cast<double>(bare.BodyCount());
  state.counters["contacts"] = static_cast<double>(contacts) / s;
  state.counters["bare_contacts"] = static_cast<double>(bareContacts) / s;
}

void BM_MissileFrameLevel23(benchmark::State& state) { RunMissileFrame(state, 23); }
BENCHMARK(BM_MissileFrameLevel23)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(24000);

// The same frame with nothing drawn, as a headless run plays it (no trail pieces), at the level
// given: the simulation loop alone, what a whole headless process at that level is measured
// against. frame_us is one 1/60 s frame.
void BM_MissileFrameHeadless(benchmark::State& state) {
  engine::Headless::Set(true);
  RunMissileFrame(state, static_cast<int>(state.range(0)));
  engine::Headless::Set(false);
}
BENCHMARK(BM_MissileFrameHeadless)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(12)
    ->Arg(23)
    ->Arg(25)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(24000);

}  // namespace

BENCHMARK_MAIN();
