/*
 * Runs one wave of missiles. Init fixes the number to launch, and Execute picks a spawn group and
 * shows an alert at its point. When the alert finishes, the observers are asked to launch, and
 * OnMissileCreationComplete counts the missile. A serial wave then shows its next alert, while a
 * parallel one has shown them all from Init. Init resets the counts, so the same object can run
 * again.
 */
#include "missiles/MissileStrategy.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "missiles/MissileAlert.h"
#include "missiles/MissileAlertManager.h"
#include "missiles/SpawnGroupController.h"

namespace tarvik {

// Pending alerts hold this wave as an observer and must not call it after it is gone.
MissileStrategy::~MissileStrategy() { Cancel(); }

int MissileStrategy::GetGroupsCount() const { return spawnGroupController ? spawnGroupController->GetGroupsCount() : 0; }

void MissileStrategy::Init() {
  completed = false;
  maxMissles = GetGroupsCount();
  int n = maxMissles;
  if (randomAmount) {
    // Two draws favour larger waves: with 5 groups the first gives a lower bound from 2 to 5, and
    // a bound of 4 then leaves only 4 or 5. The max keeps the first range from being empty.
    int lo = engine::Random::RangeI(2, std::max(n + 1, 3));
    missilesAmount = engine::Random::RangeI(lo, n + 1);
  } else {
    missilesAmount = n;
  }
  // A wave with one group is raised to two missiles, both from that group.
  if (missilesAmount <= 1) {
    missilesAmount = 2;
    engine::Log::Warning(
        "[MissileStrategy]: {Play} Quantidade de mísseis NÃO pode ser igual ou inferior a um. Valor padrão \"2\" "
        "será utilizado.");
  }
  createdMissilesAmount = 0;
  if (chooseSpawnGroupsSequentially) currentSpawnGroupIndex = 0;

  for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnMissileStrategyStart();

  if (executeInParallel) {
    for (int i = 0; i < missilesAmount; ++i) Execute();
  } else {
    Execute();
  }
}

// Alerts that no longer exist are skipped, so they do not block their point.
bool MissileStrategy::HasPendingAlertAt(const SpawnPoint* point) const {
  for (const auto& a : missileAlerts) {
    if (a && a->GetSpawnPoint() == point) return true;
  }
  return false;
}

const SpawnGroup* MissileStrategy::ChooseSpawnGroup() {
  int n = GetGroupsCount();
  if (n == 0) return nullptr;
  if (chooseSpawnGroupsSequentially) {
    const SpawnGroup* g = spawnGroupController->GetSpawnGroupByIndex(currentSpawnGroupIndex);
    // Wraps round, so 3 groups and 5 missiles give groups 0, 1, 2, 0, 1.
    currentSpawnGroupIndex = (currentSpawnGroupIndex + 1) % n;
    return g;
  }
  // Only groups whose point has no pending alert of this wave are drawn; when every point is
  // taken (a parallel wave with more missiles than free points) any group will do.
  int free = 0;
  for (int i = 0; i < n; ++i) free += !HasPendingAlertAt(spawnGroupController->spawnGroups[static_cast<size_t>(i)].spawnPoint);
  if (free == 0) return spawnGroupController->GetSpawnGroupByIndex(engine::Random::RangeI(0, n));
  int pick = engine::Random::RangeI(0, free);
  for (int i = 0; i < n; ++i) {
    const SpawnGroup& g = spawnGroupController->spawnGroups[static_cast<size_t>(i)];
    if (HasPendingAlertAt(g.spawnPoint)) continue;
    // Counts down over free groups only: with groups 0 and 2 free, a pick of 1 passes over 0 and
    // takes 2.
    if (pick-- == 0) return &g;
  }
  return nullptr;
}

void MissileStrategy::Execute() {
  const SpawnGroup* group = ChooseSpawnGroup();
  if (!group) return;
  MissileAlertManager* alerts = MissileAlertManager::GetInstance();
  MissileAlert* alert = alerts ? alerts->CreateAlert(group->GetMissileType(), group->GetSpawnPoint()) : nullptr;
  if (!alert) return;
  // An alert that is already pending is not listed twice.
  if (std::find(missileAlerts.begin(), missileAlerts.end(), engine::Handle<MissileAlert>(alert)) == missileAlerts.end()) {
    missileAlerts.emplace_back(alert);
  }
  // Observing starts before Show so that no finish can be missed.
  alert->RegisterObserver(this);
  alert->Show(GetMissileAlertDuration());
}

float MissileStrategy::GetProgress() const {
  if (missilesAmount == 0) return 0.0f;
  return static_cast<float>(createdMissilesAmount) / static_cast<float>(missilesAmount) * 100.0f;
}

// Progress counts launched missiles, not shown alerts. A serial wave of 3 shows its alerts at 0,
// 33.3 and 66.7 percent, which gives SLOW, DEFAULT and FAST. Alerts shown before the first launch
// are all SLOW.
MissileAlertDuration MissileStrategy::GetMissileAlertDuration() const {
  if (!decreaseAlertDurationOverTime) return MissileAlertDuration::DEFAULT;
  float p = GetProgress();
  if (p <= 33.0f) return MissileAlertDuration::SLOW;
  if (p <= 66.0f) return MissileAlertDuration::DEFAULT;
  return MissileAlertDuration::FAST;
}

// The alert is dropped before the observers are told, because the launch can lead straight into
// the next Execute, which must see this point as free.
void MissileStrategy::OnMissileAlertFinished(MissileAlert* alert, MissileType type, SpawnPoint* point) {
  alert->RemoveObserver(this);
  auto it = std::find(missileAlerts.begin(), missileAlerts.end(), engine::Handle<MissileAlert>(alert));
  if (it != missileAlerts.end()) missileAlerts.erase(it);
  // By index, re-reading the length: the scheduler stops observing a wave that completes meanwhile.
  for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnExecuteStrategyExecution(type, point);
}

void MissileStrategy::OnMissileCreationComplete() {
  createdMissilesAmount += 1;
  if (createdMissilesAmount == missilesAmount) {
    // Set before the observers are told, and it also stops the line below from showing one more
    // alert.
    completed = true;
    for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnMissileStrategyComplete();
  }
  if (!executeInParallel && !completed) Execute();
}

// Each alert leaves the list and loses its observer before it is destroyed, so it can no longer
// ask for a launch. A second call finds an empty list and does nothing.
void MissileStrategy::Cancel() {
  while (!missileAlerts.empty()) {
    MissileAlert* alert = missileAlerts.back().Get();
    missileAlerts.pop_back();
    if (!alert) continue;
    alert->RemoveObserver(this);
    alert->Destroy();
  }
}

void MissileStrategy::SetMissileTarget(engine::Transform* target) {
  if (spawnGroupController) spawnGroupController->SetTarget(target);
}

// An observer listed twice would launch two missiles for one alert, so duplicates are ignored.
void MissileStrategy::RegisterObserver(IMissileStrategyObserver* o) {
  if (o && std::find(observers.begin(), observers.end(), o) == observers.end()) observers.push_back(o);
}

void MissileStrategy::RemoveObserver(IMissileStrategyObserver* o) {
  auto it = std::find(observers.begin(), observers.end(), o);
  if (it != observers.end()) observers.erase(it);
}

}  // namespace tarvik
