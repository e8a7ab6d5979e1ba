/*
 * Creates items over time by making random attempts at random intervals while creation is enabled
 * and the item limit is not reached. Init must run before the first update, since it resets the
 * clocks and derives the growth rate from the mandatory time. OnUpdate then drives everything, and
 * a successful attempt restarts the mandatory clock. Reaching the limit switches creation off in
 * CreateItem, and a collected item switches it on again.
 */
#include "items/TimedItemHandler.h"

#include <algorithm>

#include "core/UpdateManager.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace tarvik {

void TimedItemHandler::Awake() {
  itemCreationDelay = engine::Random::RangeF(GetMinItemCreationAttemptDelay(), GetMaxItemCreationAttemptDelay());
}

void TimedItemHandler::Start() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
  registered = true;
}

void TimedItemHandler::OnDestroy() {
  if (!registered) return;
  registered = false;
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
}

void TimedItemHandler::Init() {
  ItemHandler::Init();
  mandatoryItemRate = 0.0f;
  mandatoryItemElapsedTime = 0.0f;
  itemCreationElapsedTime = 0.0f;
  // The first wait comes from the run's own stream, not from what the run before left: a run
  // plays the same whatever came before it.
  itemCreationDelay = engine::Random::RangeF(GetMinItemCreationAttemptDelay(), GetMaxItemCreationAttemptDelay());
  SetMandatoryItemCreationTime(GetInitialMandatoryItemCreationTime());
  madatoryItemRateIncrementPerSecond = mandatoryItemCreationTime > 0.0f ? 100.0f / mandatoryItemCreationTime : 100.0f;
}

void TimedItemHandler::OnUpdate() {
  // Both clocks stand still while creation is off or the sky is full, so that time does not raise
  // the chance.
  if (!itemCreationEnabled || ItemCount() >= GetMaxItems()) return;
  const float dt = engine::Time::deltaTime();
  mandatoryItemElapsedTime += dt;
  itemCreationElapsedTime += dt;
  if (itemCreationElapsedTime < itemCreationDelay) return;

  // With a mandatory time of 20 s the increment is 5 per second, so 8 s after the last item the
  // rate is 40 and r1 succeeds up to 40.
  mandatoryItemRate = madatoryItemRateIncrementPerSecond * mandatoryItemElapsedTime;
  const float r1 = engine::Random::RangeF(0.0f, 100.0f);
  // Subtracting keeps the overshoot: 3.1 s against a 3 s delay leaves 0.1 s for the next wait.
  itemCreationElapsedTime -= itemCreationDelay;
  itemCreationDelay = engine::Random::RangeF(GetMinItemCreationAttemptDelay(), GetMaxItemCreationAttemptDelay());
  const float r2 = engine::Random::RangeF(0.0f, 100.0f);
  if (!(r1 <= mandatoryItemRate || r2 <= GetItemCreationRate())) return;

  mandatoryItemRate = 0.0f;
  mandatoryItemElapsedTime = 0.0f;
  if (CanUpdateCreationItemTime()) {
    UpdateItemCreationTime();
    // The increment is derived from the mandatory time and must follow its every change; a zero
    // time would otherwise divide by zero.
    madatoryItemRateIncrementPerSecond = mandatoryItemCreationTime > 0.0f ? 100.0f / mandatoryItemCreationTime : 100.0f;
  }
  CreateItem();
}

bool TimedItemHandler::CanUpdateCreationItemTime() const {
  // The sign of the step picks the limit that ends the changes.
  if (GetMandatoryItemCreationTimeChangeStep() >= 0.0f) return mandatoryItemCreationTime < GetMaxMandatoryItemCreationTime();
  return mandatoryItemCreationTime > GetMinMandatoryItemCreationTime();
}

void TimedItemHandler::UpdateItemCreationTime() {
  SetMandatoryItemCreationTime(mandatoryItemCreationTime + GetMandatoryItemCreationTimeChangeStep());
}

void TimedItemHandler::SetMandatoryItemCreationTime(float seconds) {
  mandatoryItemCreationTime = std::clamp(seconds, GetMinMandatoryItemCreationTime(), GetMaxMandatoryItemCreationTime());
}

void TimedItemHandler::CreateItem() {
  ItemHandler::CreateItem();
  if (ItemCount() == GetMaxItems()) DisableItemCreation();
}

void TimedItemHandler::OnItemCollected(GameItem* item) {
  ItemHandler::OnItemCollected(item);
  EnableItemCreation();
}

void TimedItemHandler::Restart() {
  DisableItemCreation();
  Clear();
}

void TimedItemHandler::OnContinue() {}

void TimedItemHandler::OnContinueGameComplete() { EnableItemCreation(); }

}  // namespace tarvik
