/*
 * Checks pools of reusable objects, each found by its identifier and filled with a set number of
 * copies by Init. A request activates the first available copy in list order, or makes a new one
 * when none is free; a release hides the copy and makes it available again. The tests compare
 * pointers and pool sizes to tell a reused copy from a new one.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/PoolManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

// Both overrides pass the call on to PoolableObject. That matters because its OnDeactivate is what
// makes a copy available again, even when the manager is not involved.
struct Spark : PoolableObject {
  void OnActivate() override {
    ++activations;
    PoolableObject::OnActivate();
  }
  void OnDeactivate() override {
    ++deactivations;
    PoolableObject::OnDeactivate();
  }
  int activations = 0;
  int deactivations = 0;
};

// The function adds a Spark to the root object it is given and returns it, so each copy has a
// component of its own.
engine::Template<PoolableObject> SparkTemplate() {
  return {"Spark", [](engine::GameObject& root) -> PoolableObject* { return root.AddComponent<Spark>(); }};
}

class PoolManagerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    pools = Create("PoolManager")->AddComponent<PoolManager>();
    // The configuration has to be in place before Init, which makes the copies from it. The pool
    // of one runs dry at the second request.
    pools->poolConfig.emplace_back("missile explosion", SparkTemplate(), 3);
    pools->poolConfig.emplace_back("emp", SparkTemplate(), 1);
    pools->Init();
  }
  PoolManager* pools = nullptr;
};

TEST_F(PoolManagerTest, InitMakesIdleHiddenCopies) {
  EXPECT_EQ(pools->PoolSize("missile explosion"), 3u);
  EXPECT_EQ(pools->PoolSize("emp"), 1u);
  EXPECT_EQ(scene().ObjectCount(false), 1u);  // only the pool manager is listed
  // A repeated Init must not fill the pools again: the size stays 3, not 6.
  pools->Init();
  EXPECT_EQ(pools->PoolSize("missile explosion"), 3u);
  EXPECT_EQ(pools->GetPoolableObjectConfigById("emp")->GetAmount(), 1);
  EXPECT_EQ(pools->GetPoolableObjectConfigById("none"), nullptr);
}

TEST_F(PoolManagerTest, GrowsWhenDryAndHandsOutTheFirstCopyAgain) {
  std::vector<PoolableObject*> taken;
  // The pool starts with three copies, so the fourth request has to make one.
  for (int i = 0; i < 4; ++i) taken.push_back(pools->GetObjectById("missile explosion"));
  EXPECT_EQ(pools->PoolSize("missile explosion"), 4u);
  for (PoolableObject* o : taken) {
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->IsAvailable());
    EXPECT_TRUE(o->gameObject()->activeSelf());
  }
  EXPECT_EQ(std::set<PoolableObject*>(taken.begin(), taken.end()).size(), 4u);
  for (PoolableObject* o : taken) pools->ReleaseToPool(o);
  for (PoolableObject* o : taken) EXPECT_TRUE(o->IsAvailable());
  // The first copy in the list comes back, not the one released last, and the extra copy stays in
  // the pool.
  EXPECT_EQ(pools->GetObjectById("missile explosion"), taken[0]);
  EXPECT_EQ(pools->PoolSize("missile explosion"), 4u);
}

TEST_F(PoolManagerTest, UnknownIdentifierGivesNothingAndCreatesNothing) {
  const size_t objects = scene().ObjectCount();
  EXPECT_EQ(pools->GetObjectById("player explosion"), nullptr);
  EXPECT_EQ(scene().ObjectCount(), objects);
}

TEST_F(PoolManagerTest, ReleasedTwiceIsHandedOutOncePerRequest) {
  PoolableObject* emp = pools->GetObjectById("emp");
  pools->ReleaseToPool(emp);
  // If the second release listed the copy again, the two requests below would both return emp.
  // Instead the second one finds nothing free and the pool grows to two.
  pools->ReleaseToPool(emp);
  EXPECT_TRUE(emp->IsAvailable());
  EXPECT_FALSE(emp->gameObject()->activeSelf());
  EXPECT_EQ(pools->GetObjectById("emp"), emp);
  PoolableObject* second = pools->GetObjectById("emp");
  EXPECT_NE(second, emp);
  EXPECT_EQ(pools->PoolSize("emp"), 2u);
}

TEST_F(PoolManagerTest, ReleaseReattachesUnderThePoolKeepingLocalPlacement) {
  engine::GameObject* holder = Create("holder");
  holder->transform()->SetPosition({10.0f, 0.0f});
  PoolableObject* o = pools->GetObjectById("emp");
  // Passing false keeps the local position instead of the world one. Under the holder at (10, 0),
  // local (1, 2) is world (11, 2); after the release the same local (1, 2) counts from the pool
  // manager.
  o->transform()->SetParent(holder->transform(), false);
  o->transform()->SetLocalPosition({1.0f, 2.0f});
  pools->ReleaseToPool(o);
  EXPECT_EQ(o->transform()->parent(), pools->transform());
  EXPECT_EQ(o->transform()->localPosition(), (engine::Vector2{1.0f, 2.0f}));
}

TEST_F(PoolManagerTest, CopyDestroyedElsewhereDropsOutOfItsPool) {
  PoolableObject* o = pools->GetObjectById("emp");
  engine::Destroy(o->gameObject());
  Frame();
  EXPECT_EQ(pools->PoolSize("emp"), 0u);
  // With its only copy gone the pool is empty but still configured, so a request makes a new copy.
  PoolableObject* fresh = pools->GetObjectById("emp");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(pools->PoolSize("emp"), 1u);
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

TEST_F(PoolManagerTest, ACopyMadeIdleOutsideTheManagerIsStillHandedOutInListOrder) {
  PoolableObject* first = pools->GetObjectById("missile explosion");
  PoolableObject* second = pools->GetObjectById("missile explosion");
  PoolableObject* third = pools->GetObjectById("missile explosion");
  // The third copy becomes free before the first, yet the first is handed out first: the place in
  // the list decides, not the order of release.
  pools->ReleaseToPool(third);
  first->OnDeactivate();  // its user put it away itself
  EXPECT_EQ(pools->GetObjectById("missile explosion"), first);
  EXPECT_EQ(pools->GetObjectById("missile explosion"), third);
  EXPECT_FALSE(second->IsAvailable());
}

}  // namespace
}  // namespace tarvik
