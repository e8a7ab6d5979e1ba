#pragma once
// An item source that tries to create an item every few seconds. Each attempt succeeds with a small
// fixed chance plus a chance that grows linearly with the time since the last item, reaching 100
// percent at the mandatory time; the mandatory time itself moves by a step with every item made.
#include "core/IUpdatable.h"
#include "items/ItemHandler.h"

namespace tarvik {

class TimedItemHandler : public ItemHandler, public IUpdatable {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init() override;
  void OnContinue() override;
  void OnContinueGameComplete() override;
  void Restart() override;
  void OnItemCollected(GameItem* item) override;

  void OnUpdate() final;

  float GetMandatoryItemRate() const { return mandatoryItemRate; }
  float GetMandatoryItemRateIncrementPerSecond() const { return madatoryItemRateIncrementPerSecond; }
  float GetMandatoryItemElapsedTime() const { return mandatoryItemElapsedTime; }
  float GetItemCreationElapsedTime() const { return itemCreationElapsedTime; }
  float GetItemCreationDelay() const { return itemCreationDelay; }
  float GetMandatoryItemCreationTime() const { return mandatoryItemCreationTime; }
  bool CanUpdateCreationItemTime() const;

 protected:
  void CreateItem() override;
  virtual float GetInitialMandatoryItemCreationTime() { return GetMinMandatoryItemCreationTime(); }
  virtual void UpdateItemCreationTime();
  virtual void SetMandatoryItemCreationTime(float seconds);
  virtual float GetMinMandatoryItemCreationTime() const = 0;
  virtual float GetMaxMandatoryItemCreationTime() const = 0;
  virtual float GetMandatoryItemCreationTimeChangeStep() const = 0;
  virtual float GetMinItemCreationAttemptDelay() const = 0;
  virtual float GetMaxItemCreationAttemptDelay() const = 0;
  virtual int GetMaxItems() const = 0;
  virtual float GetItemCreationRate() const = 0;

  float mandatoryItemRate = 0.0f;
  float madatoryItemRateIncrementPerSecond = 0.0f;
  float mandatoryItemElapsedTime = 0.0f;
  float itemCreationElapsedTime = 0.0f;
  float itemCreationDelay = 0.0f;
  float mandatoryItemCreationTime = 0.0f;

 private:
  bool registered = false;
};

}  // namespace tarvik
