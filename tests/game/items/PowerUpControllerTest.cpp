#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/UpdateManager.h"
#include "flight/IPowerUpable.h"
#include "items/PowerUpController.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

// Records what the controller tells the object it runs on.
struct Target : IPowerUpable {
  engine::Vector2 GetPosition() const override { return {}; }
  engine::Transform* GetPlacement() override { return nullptr; }
  PowerUpController* GetPowerUpController() override { return controller; }
  void OnPowerUpStart(PowerUpType t) override { journal.push_back("start " + PowerUpTypeName(t)); }
  void OnPowerUpEnd(PowerUpType t) override { journal.push_back("end " + PowerUpTypeName(t)); }
  PowerUpController* controller = nullptr;
  std::vector<std::string> journal;
};

// Holds the target's journal by reference, so the journal must outlive the effect. The fixture
// declares the target before the controller, which means the controller and the effects it owns
// are destroyed first.
struct Effect : PowerupEffect {
  Effect(float duration, PowerUpType type, std::vector<std::string>& j) : PowerupEffect(duration, type), journal(j) {}
  void Apply() override {
    // The base version has to run as well, because this override replaces it and adds only the
    // journal entry.
    PowerupEffect::Apply();
    journal.push_back("apply " + PowerUpTypeName(GetPowerUpType()));
  }
  void Stop() override { journal.push_back("stop " + PowerUpTypeName(GetPowerUpType())); }
  float Elapsed() const { return elapsedTime; }
  std::vector<std::string>& journal;
};

// Registers on construction and unregisters on destruction, so a counter on the stack hears events
// just within its scope and leaves no dangling listener for the next test.
struct UsedCounter : IEventListener {
  UsedCounter() { EventManager::AddEventListener(CustomEvent::POWERUP_USED, this); }
  ~UsedCounter() override { EventManager::RemoveEventListener(CustomEvent::POWERUP_USED, this); }
  void HandleEvent(const std::string&, IEventDispatcher*) override { ++count; }
  int count = 0;
};

class PowerUpControllerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("UpdateManager")->AddComponent<UpdateManager>();
    controller = std::make_unique<PowerUpController>(&target);
    target.controller = controller.get();
    controller->Init();
  }
  Effect* Apply(float duration, PowerUpType type) {
    auto e = std::make_unique<Effect>(duration, type, target.journal);
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards. It is an
    // observer only: the controller owns the effect, so it must not be read once that effect has
    // been replaced or stopped.
    Effect* raw = e.get();
    controller->ApplyPowerUp(std::move(e));
    return raw;
  }
  Target target;
  std::unique_ptr<PowerUpController> controller;
};

TEST_F(PowerUpControllerTest, KindsRunSideBySideAndEndByTime) {
  UsedCounter used;
  Apply(0.5f, PowerUpType::SPEED_UP);
  Apply(1.0f, PowerUpType::GHOST);
  EXPECT_EQ(used.count, 2);
  EXPECT_EQ(target.journal, (std::vector<std::string>{"apply SPEED_UP", "start SPEED_UP", "apply GHOST", "start GHOST"}));
  target.journal.clear();
  // 0.6 s is past the 0.5 s effect but short of the 1.0 s one; the later 0.5 s brings the total to
  // 1.1 s and ends that too.
  Advance(0.6, 0.02f);
  EXPECT_EQ(target.journal, (std::vector<std::string>{"stop SPEED_UP", "end SPEED_UP"}));
  EXPECT_EQ(controller->GetCurrentPowerUpEffectByPowerUpType(PowerUpType::SPEED_UP), nullptr);
  ASSERT_NE(controller->GetCurrentPowerUpEffectByPowerUpType(PowerUpType::GHOST), nullptr);
  Advance(0.5, 0.02f);
  EXPECT_EQ(controller->RunningCount(), 0u);
}

TEST_F(PowerUpControllerTest, AnEffectEndingDuringAPassDoesNotCostTheNextOneItsFrame) {
  Apply(0.02f, PowerUpType::SHIELD);
  Effect* later = Apply(10.0f, PowerUpType::SLOW_DOWN);
  // One frame uses up the shield's whole 0.02 s while the slow-down waits behind it. If removing
  // the shield made the pass skip its neighbour, the elapsed time below would be 0.
  Frame(0.02f);
  EXPECT_EQ(controller->RunningCount(), 1u);
  EXPECT_FLOAT_EQ(later->Elapsed(), 0.02f);
}

TEST_F(PowerUpControllerTest, SameKindReplacesWithAFreshClockWithoutEndingOnTheTarget) {
  Effect* first = Apply(5.0f, PowerUpType::SHIELD);
  Advance(2.0);
  EXPECT_NEAR(first->GetRemainingTime(), 3.0f, 1e-4f);
  target.journal.clear();
  Effect* second = Apply(5.0f, PowerUpType::SHIELD);
  // The old effect is stopped before the new one is applied, and no "end SHIELD" appears, so a
  // target must accept a second start without an end in between.
  EXPECT_EQ(target.journal, (std::vector<std::string>{"stop SHIELD", "apply SHIELD", "start SHIELD"}));
  EXPECT_EQ(controller->RunningCount(), 1u);
  EXPECT_FLOAT_EQ(second->GetRemainingTime(), 5.0f);
}

TEST_F(PowerUpControllerTest, EndingAndStoppingByHand) {
  controller->OnPowerUpEnd(PowerUpType::SHIELD);
  EXPECT_EQ(log.Count("[PowerUpController]: {OnPowerUpEnd} Não foi possível remover power-up. Nenhum power-up está ativo."), 1u);

  Apply(5.0f, PowerUpType::SHIELD);
  Apply(5.0f, PowerUpType::GHOST);
  target.journal.clear();
  controller->OnPowerUpEnd(PowerUpType::SPEED_UP);  // not running: nothing stopped
  EXPECT_TRUE(target.journal.empty());
  controller->OnPowerUpEnd(PowerUpType::SHIELD);
  EXPECT_EQ(target.journal, (std::vector<std::string>{"stop SHIELD", "end SHIELD"}));

  target.journal.clear();
  Apply(5.0f, PowerUpType::SPEED_UP);
  target.journal.clear();
  controller->StopAll();  // stops everything, tells the target nothing
  // SHIELD was ended above, so just the two remaining kinds are stopped, in the order they were
  // applied.
  EXPECT_EQ(target.journal, (std::vector<std::string>{"stop GHOST", "stop SPEED_UP"}));
  EXPECT_EQ(controller->RunningCount(), 0u);
  // The single warning comes from the first call, made with nothing running. Ending SPEED_UP while
  // other kinds ran added none.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1u);
}

TEST_F(PowerUpControllerTest, DestroyUnregistersAndStopsEverything) {
  Effect* e = Apply(5.0f, PowerUpType::GHOST);
  Frame();
  EXPECT_GT(e->Elapsed(), 0.0f);
  controller->Destroy();
  EXPECT_EQ(controller->RunningCount(), 0u);
  // The count covers the whole update manager, so zero also relies on the fixture registering no
  // other updatable.
  EXPECT_EQ(UpdateManager::GetInstance()->UpdatableCount(), 0u);
}

}  // namespace
}  // namespace tarvik
