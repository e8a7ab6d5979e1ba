/*
 * Schedules missile launches during a run and keeps the list of missiles in flight. Each frame
 * OnUpdate advances its timers and either hands over to a wave or launches a free missile; until
 * that wave has completed, the scheduler stands still and the wave launches through
 * OnExecuteStrategyExecution. Both paths end in CreateMissile, which gets the object from the
 * factory's template for the kind, and OnMissleDestroyed takes it off the list again. Nothing is
 * launched until creation is turned on, which Init does at the beginning of a run.
 */
#include "missiles/MissileManager.h"

#include <algorithm>

#include "core/CustomEvent.h"
#include "core/PoolManager.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/SdlRenderContext.h"
#include "missiles/BaseMissile.h"
#include "missiles/GameDifficultyManager.h"
#include "missiles/LevelManager.h"
#include "missiles/MissileFactory.h"
#include "missiles/MissleTrail.h"
#include "missiles/SpawnPointController.h"

namespace tarvik {
namespace {
MissileManager* g_instance = nullptr;
MissileFactory* g_factory = nullptr;
}  // namespace

// ---- MissileFactory ----

MissileFactory::MissileFactory() { g_factory = this; }

// Clears the pointer only while it is still this object's, so destroying an older factory after a
// newer one was built leaves the newer one reachable.
MissileFactory::~MissileFactory() {
  if (g_factory == this) g_factory = nullptr;
}

MissileFactory* MissileFactory::GetInstance() { return g_factory; }

// The first entry wins if a kind is listed twice. The result points into missileTemplates, so it
// must not be kept across a change to that vector.
const engine::Template<BaseMissile>* MissileFactory::GetMissileTemplateByType(MissileType type) const {
  for (const auto& t : missileTemplates) {
    if (t.missileType == type) return &t.missileTemplate;
  }
  return nullptr;
}

BaseMissile* MissileFactory::CreateMissile(MissileType type) const {
  const auto* t = GetMissileTemplateByType(type);
  return t ? t->Instantiate() : nullptr;
}

// ---- MissileManager ----

MissileManager::MissileManager() { g_instance = this; }

MissileManager::~MissileManager() {
  if (g_instance == this) g_instance = nullptr;
}

MissileManager* MissileManager::GetInstance() { return g_instance; }

void MissileManager::Awake() {
  missiles.reserve(64);
  SetDifficultyLevel(1);
}

void MissileManager::Start() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
  ListenToMissileEvents(true);
  registered = true;
}

// Undoes Start once: without a Start, or on a second call, the flag ends it early. The wave is
// cancelled too, because it holds this manager as an observer.
void MissileManager::OnDestroy() {
  if (!registered) return;
  registered = false;
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
  ListenToMissileEvents(false);
  if (currentMissileStrategy) ClearMissileStrategy();
}

// One list serves both directions, so whatever is added is also removed. A new event needs a
// branch in HandleEvent as well to be counted.
void MissileManager::ListenToMissileEvents(bool listen) {
  for (const char* name : {CustomEvent::MISSILE_EXPLODED, CustomEvent::MISSILE_DEACTIVATED, CustomEvent::MISSILE_COLLISION}) {
    if (listen) {
      EventManager::AddEventListener(name, this);
    } else {
      EventManager::RemoveEventListener(name, this);
    }
  }
}

void MissileManager::HandleEvent(const std::string& eventName, IEventDispatcher*) {
  if (eventName == CustomEvent::MISSILE_EXPLODED) {
    ++counters.exploded;
  } else if (eventName == CustomEvent::MISSILE_DEACTIVATED) {
    ++counters.deactivated;
  } else if (eventName == CustomEvent::MISSILE_COLLISION) {
    ++counters.collisions;
  }
}

// A pinned level replaces the one asked for, and a level without data changes nothing, so the old
// pacing stays whole. With level 5 pinned, the call for level 1 in Restart loads level 5 again.
void MissileManager::SetDifficultyLevel(int level) {
  if (lockedLevel > 0) level = lockedLevel;
  const DifficultyData* d = GameDifficultyManager::GetDifficultyByLevel(level);
  if (!d) return;
  difficultyLevel = level;
  missleCreationDelay = d->GetMissileCreationDelay();
  minMissileStrategyCreationDelay = d->GetMinMissileStrategyCreationDelay();
  maxMissileStrategyCreationDelay = d->GetMaxMissileStrategyCreationDelay();
  maxMissles = d->GetMaximumMissileCount();
  missileStrategyEnabled = d->IsMissileStrategyEnabled();
}

void MissileManager::LockDifficultyLevel(int level) {
  // The old pin goes first, or SetDifficultyLevel would swap the new level for it.
  lockedLevel = 0;
  if (level > 0) {
    SetDifficultyLevel(level);
    // The pin is set only if the level was really loaded. Asking for 99 without data while pinned
    // at 3 leaves the pacing of 3 but no pin.
    if (difficultyLevel == level) lockedLevel = level;
  }
}

// Goes to every wave, not just the running one, since another may be picked later. Missiles in
// flight are not told here; CreateMissile hands the target to new ones.
void MissileManager::SetMissileTarget(engine::Transform* target) {
  missileTarget = target;
  if (missileSpawnPointController) missileSpawnPointController->SetTarget(target);
  for (auto& s : missileStrategies) s->SetMissileTarget(target);
}

void MissileManager::PrepareDrawing() const {
  if (engine::render::SdlRenderContext* context = engine::render::SdlRenderContext::Main()) {
    for (const auto& [animation, scale] : explosionLooks) context->PrepareAnimation(animation, scale);
  }
}

// Leaves live missiles and a running wave as they are; Restart is what removes them. With its
// timer at zero, the scheduler's first wave comes no sooner than the minimum delay.
void MissileManager::Init() {
  missleCreationElapsedTime = 0.0f;
  missileStrategyCreationElapsedTime = 0.0f;
  if (missileSpawnPointController) missileSpawnPointController->Init();
  missleCreationEnabled = true;
  runActive = true;
  ++runSerial;
}

// Without the force flag, missiles in flight stay and a running wave is dropped only when it next
// tries to launch. The next listed missile to be destroyed turns creation on again through
// OnMissleDestroyed.
void MissileManager::DisableMissileCreation(bool forceDestroyMissiles) {
  missleCreationEnabled = false;
  if (forceDestroyMissiles) DestroyMissiles(true);
}

void MissileManager::OnUpdate() {
  if (!missleCreationEnabled) return;
  if (currentMissileStrategy && !currentMissileStrategy->IsComplete()) return;

  float dt = engine::Time::deltaTime();
  int live = GetLiveMissileCount();
  // At the limit the timer stands still rather than resetting, so time already gathered counts
  // once a place is free.
  if (live < maxMissles) missleCreationElapsedTime += dt;
  if (missileStrategyEnabled) missileStrategyCreationElapsedTime += dt;

  // An empty sky skips the wait: with no live missile the code goes on whatever the timer says.
  // Otherwise both the full delay and a free place are needed.
  if (live > 0 && !(missleCreationElapsedTime >= missleCreationDelay && live < maxMissles)) return;
  // The surplus is carried over to keep the pace: with a delay of 3, a timer at 3.02 goes on from
  // 0.02. After an early launch into an empty sky, 1 - 3 is raised to 0.
  missleCreationElapsedTime = std::max(missleCreationElapsedTime - missleCreationDelay, 0.0f);

  if (missileStrategyEnabled) {
    if (currentMissileStrategy) return;
    // Looked at only when a missile is due, so a wave takes the place of a free missile. If no
    // wave can be picked, the free missile is launched after all.
    if (missileStrategyCreationElapsedTime >= minMissileStrategyCreationDelay) {
      if (MissileStrategy* s = GetRandomStrategy(true)) {
        missileStrategyCreationElapsedTime = 0.0f;
        StartMissileStrategy(s);
        return;
      }
    }
  }

  if (!currentMissileStrategy) {
    SpawnPoint* point = missileSpawnPointController ? missileSpawnPointController->GetRandomSpawnPoint() : nullptr;
    CreateMissile(tutorialMissileEnabled ? MissileType::TUTORIAL_MISSILE : MissileType::TARGET_FOLLOW, point);
  }
}

// The level waves are picked by can differ from the pacing level: the pin comes first, then
// LevelManager, and the pacing level only when there is no LevelManager.
int MissileManager::CurrentLevel() const {
  if (lockedLevel > 0) return lockedLevel;
  if (LevelManager* levels = LevelManager::GetInstance()) return levels->GetCurrentLevel();
  return difficultyLevel;
}

bool MissileManager::IsEligible(const MissileStrategy& s, int level) const {
  // A wave without groups has nothing to launch and is never picked.
  return level >= s.GetMinLevel() && s.GetSuccessRate() > 0.0f && s.GetGroupsCount() > 0;
}

MissileStrategy* MissileManager::GetRandomStrategy(bool mandatory) {
  int level = CurrentLevel();
  int eligible = 0;
  for (const auto& s : missileStrategies) eligible += IsEligible(*s, level);
  if (eligible == 0) return nullptr;

  int count = static_cast<int>(missileStrategies.size());
  // A pass makes as many draws as there are waves, with repeats possible, and a drawn wave must
  // also pass its rate as a percentage: 25 is accepted about one time in four. Without `mandatory`
  // a single pass decides, and null is a normal result.
  for (int pass = 0; pass < MAX_STRATEGY_PASSES; ++pass) {
    for (int i = 0; i < count; ++i) {
      MissileStrategy& s = *missileStrategies[static_cast<size_t>(engine::Random::RangeI(0, count))];
      if (s.GetMinLevel() > level || s.GetGroupsCount() == 0) continue;
      if (engine::Random::RangeF(0.0f, 100.0f) <= s.GetSuccessRate()) return &s;
    }
    if (!mandatory) return nullptr;
  }
  // Every rate is tiny: take any eligible wave rather than draw without end.
  int pick = engine::Random::RangeI(0, eligible);
  // The count goes down on eligible waves only, since && stops early for the others. With pick at
  // 1, the first eligible wave lowers it to 0 and the second is returned.
  for (const auto& s : missileStrategies) {
    if (IsEligible(*s, level) && pick-- == 0) return s.get();
  }
  return nullptr;
}

void MissileManager::StartMissileStrategy(MissileStrategy* s) {
  if (!s) return;
  if (currentMissileStrategy) ClearMissileStrategy();
  // Set and linked in both directions before Init, so a call back from within Init finds this wave
  // as the current one.
  currentMissileStrategy = s;
  ++counters.wavesRun;
  RegisterObserver(s);
  s->RegisterObserver(this);
  s->Init();
}

void MissileManager::CreateMissile(MissileType type, SpawnPoint* spawnPoint) {
  if (!missleCreationEnabled) return;
  MissileFactory* factory = MissileFactory::GetInstance();
  BaseMissile* missile = factory ? factory->CreateMissile(type) : nullptr;
  // Without a factory or a template for the kind the launch is dropped, and neither observers nor
  // listeners are told.
  if (!missile) return;
  engine::Vector2 position = spawnPoint ? spawnPoint->GetPosition() : engine::Vector2{};
  missile->Init(this, missileTarget.Get(), position, misslesContainer);
  missiles.push_back(missile);
  ++counters.created;
  // By index, re-reading the length: a wave that completes here leaves the list while it is told.
  for (size_t i = 0; i < missileCreationObservers.size(); ++i) missileCreationObservers[i]->OnMissileCreationComplete();
  EventManager::Dispatch(CustomEvent::MISSILE_CREATED, this);
}

// Only a missile still on the list turns creation back on; a repeated report for the same one is
// ignored.
void MissileManager::OnMissleDestroyed(BaseMissile* missile) {
  auto it = std::find(missiles.begin(), missiles.end(), missile);
  if (it == missiles.end()) return;
  missiles.erase(it);
  missleCreationEnabled = true;
}

void MissileManager::DestroyMissiles(bool instantDestroy) {
  // Destroying a missile may shrink the list through OnMissleDestroyed, so the loop runs from the
  // end and checks the index again: if 5 entries become 2 after the first call, indexes 3 and 2
  // are skipped.
  for (size_t i = missiles.size(); i-- > 0;) {
    if (i >= missiles.size()) continue;
    BaseMissile* m = missiles[i];
    if (instantDestroy) {
      m->InstantDestroy();
    } else {
      m->Destroy(true);
    }
  }
  missiles.clear();
  if (misslesContainer) {
    // Missiles burning out have left the list but still fly, and can still hit the aircraft at
    // the start of the next countdown: they go too. (Exploding ones are hidden already.)
    std::vector<BaseMissile*> leftovers;
    misslesContainer->gameObject()->GetComponentsInChildren(leftovers, false);
    for (BaseMissile* m : leftovers) {
      if (m->IsDestroying()) m->InstantDestroy();
    }
    std::vector<MissleTrail*> pieces;
    misslesContainer->gameObject()->GetComponentsInChildren(pieces, false);
    for (MissleTrail* p : pieces) p->Destroy();
  }
  if (currentMissileStrategy) ClearMissileStrategy();
}

// Callers make sure a wave is set, as it is used unchecked. The wave object stays in
// missileStrategies, which owns it, and can be picked again.
void MissileManager::ClearMissileStrategy() {
  MissileStrategy* s = currentMissileStrategy;
  s->Cancel();
  RemoveObserver(s);
  s->RemoveObserver(this);
  currentMissileStrategy = nullptr;
}

void MissileManager::Restart() {
  missleCreationEnabled = false;
  // A run that ended before its tutorial missile came must not hand it to the next run.
  tutorialMissileEnabled = false;
  runActive = false;
  ++runSerial;
  if (currentMissileStrategy) ClearMissileStrategy();
  DestroyMissiles(true);
  SetDifficultyLevel(1);
}

// Unlike Restart, this leaves the run state, the serial, the tutorial flag and the difficulty
// alone.
void MissileManager::Clear() {
  if (currentMissileStrategy) ClearMissileStrategy();
  DestroyMissiles(true);
}

// Null and duplicates are ignored, so an observer is told once per missile and a single
// RemoveObserver is enough.
void MissileManager::RegisterObserver(IMissileCreationObserver* o) {
  if (o && std::find(missileCreationObservers.begin(), missileCreationObservers.end(), o) == missileCreationObservers.end()) {
    missileCreationObservers.push_back(o);
  }
}

void MissileManager::RemoveObserver(IMissileCreationObserver* o) {
  auto it = std::find(missileCreationObservers.begin(), missileCreationObservers.end(), o);
  if (it != missileCreationObservers.end()) missileCreationObservers.erase(it);
}

void MissileManager::OnExecuteStrategyExecution(MissileType type, SpawnPoint* spawnPoint) {
  // A wave cannot launch while creation is off (an explosive, a tutorial step): it would never
  // complete and would hold free creation back for good, so it is given up instead.
  if (!missleCreationEnabled) {
    if (currentMissileStrategy) ClearMissileStrategy();
    return;
  }
  CreateMissile(type, spawnPoint);
}

// Lets OnUpdate count time again. Neither timer ran during the wave, so after a wave the scheduler
// started, the next is at least a full minimum delay away.
void MissileManager::OnMissileStrategyComplete() {
  if (currentMissileStrategy) ClearMissileStrategy();
}

}  // namespace tarvik
