#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PauseManager.h"
#include "core/UpdateManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

// Records every call it receives in a shared journal; an optional action runs inside OnUpdate.
struct Probe : IUpdatable, IFixedUpdatable, ILateUpdatable {
  Probe(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
  void OnUpdate() override {
    journal.push_back(name);
    if (onUpdate) onUpdate();
  }
  void OnFixedUpdate() override { journal.push_back("fixed " + name); }
  void OnLateUpdate() override { journal.push_back("late " + name); }
  std::string name;
  std::vector<std::string>& journal;
  std::function<void()> onUpdate;
};

class UpdateManagerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    manager = Create("UpdateManager")->AddComponent<UpdateManager>();
  }
  UpdateManager* manager = nullptr;
  std::vector<std::string> journal;
};

TEST_F(UpdateManagerTest, ForwardsEachCallInRegistrationOrder) {
  Probe a("a", journal), b("b", journal);
  manager->AddUpdatable(&b);
  manager->AddUpdatable(&a);
  manager->AddFixedUpdatable(&a);
  manager->AddLateUpdatable(&b);
  Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed a", "b", "a", "late b"}));
  EXPECT_EQ(UpdateManager::GetInstance(), manager);
}

TEST_F(UpdateManagerTest, DuplicateAddIsIgnoredAndAbsentRemoveDoesNothing) {
  Probe a("a", journal), b("b", journal);
  manager->AddUpdatable(&a);
  manager->AddUpdatable(&a);
  manager->RemoveUpdatable(&b);
  manager->RemoveFixedUpdatable(&a);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  EXPECT_EQ(manager->UpdatableCount(), 1u);
}

// Thousands of members, as with a sky full of trail pieces: the lists grow past their first room,
// members leave from the middle and come back, and each list still holds everyone once, in order.
TEST_F(UpdateManagerTest, ManyMembersComingAndGoingAreEachHeldOnceInOrder) {
  struct Counter : IUpdatable {
    int calls = 0;
    void OnUpdate() override { ++calls; }
  };
  std::vector<Counter> counters(3000);
  for (Counter& c : counters) manager->AddUpdatable(&c);
  for (size_t i = 0; i < counters.size(); i += 3) manager->RemoveUpdatable(&counters[i]);
  for (size_t i = 0; i < counters.size(); i += 6) manager->AddUpdatable(&counters[i]);
  for (Counter& c : counters) manager->AddUpdatable(&c);  // all but the removed thirds are in already
  EXPECT_EQ(manager->UpdatableCount(), counters.size());
  Frame();
  for (size_t i = 0; i < counters.size(); ++i) {
    ASSERT_EQ(counters[i].calls, 1) << i;
    ASSERT_TRUE(manager->ContainsUpdatable(&counters[i])) << i;
  }
  for (Counter& c : counters) manager->RemoveUpdatable(&c);
  EXPECT_EQ(manager->UpdatableCount(), 0u);
  for (const Counter& c : counters) ASSERT_FALSE(manager->ContainsUpdatable(&c));

  // Order: a member that left and came back is called after those that stayed.
  Probe a("a", journal), b("b", journal), c("c", journal);
  for (Probe* p : {&a, &b, &c}) manager->AddUpdatable(p);
  manager->RemoveUpdatable(&a);
  manager->AddUpdatable(&a);
  manager->AddUpdatable(&b);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(UpdateManagerTest, ForwardsNothingWhilePausedAndResumesWithTheSameLists) {
  Probe a("a", journal);
  manager->AddUpdatable(&a);
  manager->AddFixedUpdatable(&a);
  manager->AddLateUpdatable(&a);
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  Advance(0.1);
  EXPECT_TRUE(journal.empty());
  PauseManager::Unpause();
  Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed a", "a", "late a"}));
}

// Changes to the list from inside a walk: the removed object is not called again, nobody else
// loses a call, and an added object is reached in the same walk.
struct WalkCase {
  const char* what;
  // Index of the object whose OnUpdate changes the list, and what it does to the list of a, b, c, d.
  int actor;
  std::function<void(UpdateManager&, std::vector<Probe*>&, Probe& extra)> change;
  std::vector<std::string> firstFrame;
  std::vector<std::string> secondFrame;
};

TEST_F(UpdateManagerTest, ChangesDuringAWalkSkipNobody) {
  const std::vector<WalkCase> cases = {
      {"removes itself", 1, [](UpdateManager& m, auto& p, Probe&) { m.RemoveUpdatable(p[1]); },
       {"a", "b", "c", "d"}, {"a", "c", "d"}},
      {"removes an earlier object", 2, [](UpdateManager& m, auto& p, Probe&) { m.RemoveUpdatable(p[0]); },
       {"a", "b", "c", "d"}, {"b", "c", "d"}},
      {"removes a later object", 1, [](UpdateManager& m, auto& p, Probe&) { m.RemoveUpdatable(p[2]); },
       {"a", "b", "d"}, {"a", "b", "d"}},
      {"removes itself and the next", 1,
       [](UpdateManager& m, auto& p, Probe&) {
         m.RemoveUpdatable(p[1]);
         m.RemoveUpdatable(p[2]);
       },
       {"a", "b", "d"}, {"a", "d"}},
      {"adds a new object", 0, [](UpdateManager& m, auto&, Probe& e) { m.AddUpdatable(&e); },
       {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}},
      {"removes itself and adds a new object", 3,
       [](UpdateManager& m, auto& p, Probe& e) {
         m.RemoveUpdatable(p[3]);
         m.AddUpdatable(&e);
       },
       {"a", "b", "c", "d", "e"}, {"a", "b", "c", "e"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> j;
    Probe a("a", j), b("b", j), cc("c", j), d("d", j), e("e", j);
    std::vector<Probe*> probes{&a, &b, &cc, &d};
    UpdateManager* m = Create()->AddComponent<UpdateManager>();
    for (Probe* p : probes) m->AddUpdatable(p);
    bool done = false;
    probes[static_cast<size_t>(c.actor)]->onUpdate = [&] {
      if (done) return;
      done = true;
      c.change(*m, probes, e);
    };
    m->Update();
    EXPECT_EQ(j, c.firstFrame);
    j.clear();
    m->Update();
    EXPECT_EQ(j, c.secondFrame);
  }
}

TEST_F(UpdateManagerTest, AnObjectRemovedFromInsideTheFixedWalkIsNotCalledAgain) {
  struct SelfRemoving : IFixedUpdatable {
    explicit SelfRemoving(int& c) : calls(c) {}
    void OnFixedUpdate() override {
      ++calls;
      UpdateManager::GetInstance()->RemoveFixedUpdatable(this);
    }
    int& calls;
  };
  int calls = 0;
  SelfRemoving s(calls);
  Probe after("after", journal);
  manager->AddFixedUpdatable(&s);
  manager->AddFixedUpdatable(&after);
  Frame(0.06f);  // three fixed steps
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed after", "fixed after", "fixed after"}));
  EXPECT_EQ(manager->FixedUpdatableCount(), 1u);
}

}  // namespace
}  // namespace tarvik
