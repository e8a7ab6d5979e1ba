/*
 * Pins down the life cycle of scene objects and behaviours: which hooks run, in what order, and
 * when a destruction takes effect. The behaviours defined here append short strings to a journal,
 * and the tests compare it with an exact expected sequence. Hooks for activation and enabling are
 * expected at once, while Destroy only queues its work, so a test has to run Frame before it
 * checks what is gone. The journal is held by reference and has to outlive the scene, whose
 * teardown still writes to it. Further tests cover templates, transform parenting and handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using tarvik::test::TestWorld;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
 public:
  // With the default calls value the behaviour asks for no per-frame calls, so Update, LateUpdate
  // and FixedUpdate reach the journal only when their flags are passed in.
  Recorder(std::vector<std::string>& journal, std::string id, uint32_t calls = kNoEngineCalls)
      : Behaviour(calls), journal_(journal), id_(std::move(id)) {}
  void Awake() override { journal_.push_back(id_ + ".Awake"); }
  void OnEnable() override { journal_.push_back(id_ + ".OnEnable"); }
  void OnDisable() override { journal_.push_back(id_ + ".OnDisable"); }
  void Start() override { journal_.push_back(id_ + ".Start"); }
  void Update() override { journal_.push_back(id_ + ".Update"); }
  void LateUpdate() override { journal_.push_back(id_ + ".LateUpdate"); }
  void FixedUpdate() override { journal_.push_back(id_ + ".FixedUpdate"); }
  void OnDestroy() override { journal_.push_back(id_ + ".OnDestroy"); }
  // One hook serves both directions: true is journalled as Pause and false as Resume.
  void OnApplicationPause(bool p) override { journal_.push_back(id_ + (p ? ".Pause" : ".Resume")); }

 private:
  std::vector<std::string>& journal_;
  std::string id_;
};

using Journal = std::vector<std::string>;

}  // namespace

// The journal is a fixture member so it outlives the scene's teardown hooks.
class ObjectModel : public TestWorld {
 protected:
  Journal j;
};

TEST_F(ObjectModel, HooksRunInEngineOrderAcrossAFrame) {
  GameObject* go = Create();
  go->AddComponent<Recorder>(j, "r", kEngineUpdate | kEngineLateUpdate | kEngineFixedUpdate);
  EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));
  j.clear();
  // Start is held back until this first frame, and 0.02 seconds is exactly one fixed step, hence a
  // single FixedUpdate entry.
  Frame(0.02f);
  EXPECT_EQ(j, (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  j.clear();
  // Toggling calls both hooks immediately; the journal is compared below before another frame has
  // run.
  go->SetActive(false);
  go->SetActive(true);
  Destroy(go);
  EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnEnable"}));  // destruction waits for the frame's end
  Frame(0.02f);
  // A queued object still gets its full frame of calls before OnDisable and OnDestroy. Start is
  // missing because it ran in the earlier frame and enabling again does not repeat it.
  EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                        "r.OnDestroy"}));
}

TEST_F(ObjectModel, EngineCallsOnlyForBehavioursThatAsk) {
  // No flags at all: Start must still arrive, since the flags only choose the calls that repeat
  // per frame.
  Create()->AddComponent<Recorder>(j, "quiet");
  Create()->AddComponent<Recorder>(j, "late", kEngineLateUpdate);
  j.clear();
  Frame(0.02f);
  EXPECT_EQ(j, (Journal{"quiet.Start", "late.Start", "late.LateUpdate"}));
}

TEST_F(ObjectModel, InactiveObjectAwakesOnFirstActivationAndStartsBeforeItsFirstFrame) {
  GameObject* parent = Create("parent");
  parent->SetActive(false);
  GameObject* child = Create("child");
  // The child becomes inactive through its parent before the recorder is added, which is why not
  // even Awake runs until the parent is switched on.
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>(j, "c", kEngineUpdate);
  Frame();
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  Frame();
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(ObjectModel, DisabledBehaviourAwakesButDoesNotEnableOrStart) {
  GameObject* go = Create();
  // The build bracket holds Awake back until EndBuild, so the behaviour can be disabled before its
  // first hook. Without it AddComponent would run Awake and OnEnable straight away, as the first
  // test shows.
  scene().BeginBuild();
  auto* r = go->AddComponent<Recorder>(j, "r", kEngineUpdate);
  r->SetEnabled(false);
  scene().EndBuild(go);
  Frame();
  EXPECT_EQ(j, (Journal{"r.Awake"}));
  // OnEnable comes from this call and Start from the next frame. Awake is not repeated, as it
  // already ran at EndBuild.
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(ObjectModel, HandlesReadEmptyOnceTheObjectIsGone) {
  GameObject* go = Create();
  auto* c = go->AddComponent<Behaviour>();
  // Handles stay filled while their object is merely queued and read empty after the frame that
  // removes it. The component's handle empties too, although only the object was destroyed.
  Handle<GameObject> hg(go);
  Handle<Behaviour> hc(c);
  Destroy(go);
  Destroy(go);  // twice is harmless
  EXPECT_TRUE(hg);
  Frame();
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hg.Get(), nullptr);
}

TEST_F(ObjectModel, DestroyingAParentTakesItsChildrenAndAQueuedChildOnlyOnce) {
  GameObject* parent = Create("p");
  GameObject* child = Create("c");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>(j, "c");
  Handle<GameObject> hc(child);
  // Counts parent and child alike, so losing the tree must lower it by exactly 2; counting the
  // child twice would give 3.
  size_t before = scene().ObjectCount();
  // The child is queued in its own right first and then goes again as part of its parent's tree,
  // yet its OnDestroy may run only once.
  Destroy(child);
  Destroy(parent);
  Frame();
  EXPECT_FALSE(hc);
  EXPECT_EQ(scene().ObjectCount(), before - 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
}

TEST_F(ObjectModel, DestroyingAComponentLeavesItsObject) {
  GameObject* go = Create();
  auto* c = go->AddComponent<Behaviour>();
  Handle<Behaviour> h(c);
  Destroy(c);
  Frame();
  EXPECT_FALSE(h);
  EXPECT_TRUE(go->IsAlive());
  EXPECT_EQ(go->GetComponent<Behaviour>(), nullptr);
}

TEST_F(ObjectModel, ApplicationPauseReachesAwokenBehaviours) {
  Create()->AddComponent<Recorder>(j, "r");
  // Drops the Awake and OnEnable entries. No frame runs before the pause, so having been awoken is
  // enough to receive it; Start is not needed.
  j.clear();
  scene().ApplicationPause(true);
  scene().ApplicationPause(false);
  EXPECT_EQ(j, (Journal{"r.Pause", "r.Resume"}));
}

namespace {
struct Wing : Behaviour {
  float span = 0;
  // Begins at -1, which no component count can be, so an Awake that did not run cannot pass for a
  // result.
  int awakeSeenSiblings = -1;
  void Awake() override { awakeSeenSiblings = static_cast<int>(gameObject()->components().size()); }
};
}  // namespace

TEST_F(ObjectModel, TemplateBuildsFreshEqualCopiesWithEveryComponentPresentAtAwake) {
  float spanFromData = 3.5f;
  // The plain Behaviour is added after the Wing, so a count of 2 in the Wing's Awake proves that
  // hooks wait until the whole builder has finished.
  Template<Wing> wingTemplate("wing", [spanFromData](GameObject& root) {
    auto* w = root.AddComponent<Wing>();
    w->span = spanFromData;
    root.AddComponent<Behaviour>();
    GameObject* tip = root.scene().CreateGameObject("tip", root.transform());
    tip->transform()->SetLocalPosition({1, 0});
    return w;
  });
  // The tip's local (1, 0) turned by 90 degrees becomes (0, 1), which added to (2, 3) puts it at
  // (2, 4), as checked below.
  Wing* a = wingTemplate.Instantiate({2, 3}, 90.0f);
  Wing* b = wingTemplate.Instantiate();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->span, b->span);
  EXPECT_EQ(a->awakeSeenSiblings, 2);
  EXPECT_EQ(a->transform()->childCount(), 1u);
  Vector2 tip = a->transform()->GetChild(0)->position();
  EXPECT_NEAR(tip.x, 2.0f, 1e-5f);
  EXPECT_NEAR(tip.y, 4.0f, 1e-5f);
}

TEST_F(ObjectModel, ReparentingKeepsOrDropsWorldPlacement) {
  GameObject* parent = Create("parent");
  // With this position, a quarter turn and double scale, a local point (x, y) of the parent lands
  // at (10 - 2y, 2x) in the world. The numbers below follow from that.
  parent->transform()->SetPosition({10, 0});
  parent->transform()->SetRotation(90.0f);
  parent->transform()->SetLocalScale(2.0f);

  GameObject* keeps = Create("keeps");
  keeps->transform()->SetPosition({10, 2});
  // True keeps the world placement, so the local values are worked out anew: world (10, 2) becomes
  // local (1, 0), and the world rotation stays 0.
  keeps->transform()->SetParent(parent->transform(), true);
  EXPECT_NEAR(keeps->transform()->position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(keeps->transform()->position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(keeps->transform()->localPosition().x, 1.0f, 1e-5f);  // 2 up = 1 along the parent's turned, doubled x
  EXPECT_NEAR(keeps->transform()->rotation(), 0.0f, 1e-5f);

  GameObject* moves = Create("moves");
  moves->transform()->SetLocalPosition({1, 0});
  // False keeps the local values, so the object jumps: local (1, 0) now means world (10, 2), and
  // it takes on the parent's 90 degrees.
  moves->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(moves->transform()->localPosition(), (Vector2{1, 0}));
  EXPECT_NEAR(moves->transform()->position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(moves->transform()->position().y, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(moves->transform()->rotation(), 90.0f);

  // Uses two different non-zero coordinates so that swapped axes or a lost sign would show. The
  // point goes out to (11.4, 0.6) and has to come back.
  Vector2 back = parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({0.3f, -0.7f}));
  EXPECT_NEAR(back.x, 0.3f, 1e-5f);
  EXPECT_NEAR(back.y, -0.7f, 1e-5f);
}

TEST_F(ObjectModel, RotationIsKeptExactlyAsSet) {
  GameObject* go = Create();
  go->transform()->SetRotation(11.0f);
  // Compares exactly, not nearly: a rotation rebuilt from radians or from a sine and cosine could
  // come back a rounding error away from 11.
  EXPECT_EQ(go->transform()->rotation(), 11.0f);
}

TEST_F(ObjectModel, ParentingIntoAnInactiveParentDisablesAndBack) {
  GameObject* off = Create("off");
  off->SetActive(false);
  GameObject* go = Create();
  go->AddComponent<Recorder>(j, "r");
  j.clear();
  // Changing parents changes whether the object counts as active, and the hooks follow at once
  // with no frame in between.
  go->transform()->SetParent(off->transform());
  go->transform()->SetParent(nullptr);
  EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnEnable"}));
}

namespace {

// Watches another object and, as observers must, reaches it from OnDestroy to sign off.
class Watcher : public Behaviour {
 public:
  // The subject is kept as a handle, not as the raw pointer passed in, so OnDestroy can ask
  // whether it still exists.
  Watcher(Journal& journal, std::string id, GameObject* subject) : journal_(journal), id_(std::move(id)), subject_(subject) {}
  void OnDestroy() override { journal_.push_back(id_ + (subject_ ? " saw its subject" : " found its subject gone")); }

 private:
  Journal& journal_;
  std::string id_;
  Handle<GameObject> subject_;
};

}  // namespace

TEST_F(ObjectModel, ObserversGoingInTheSameFlushStillReachTheirSubject) {
  // Subject created first and queued first: the order that freed it before its observer's hook.
  GameObject* subject = Create("subject");
  GameObject* child = Create("subject child");
  child->transform()->SetParent(subject->transform());
  Create("observer")->AddComponent<Watcher>(j, "observer", subject);
  Create("child observer")->AddComponent<Watcher>(j, "child observer", child);
  Frame();
  Destroy(subject);
  Destroy(scene().Find("observer"));
  Destroy(scene().Find("child observer"));
  Frame();
  // Both observers were queued after the subject, so no object of this flush, child included, may
  // be freed until the later hooks have run. The entries follow the order of queueing.
  EXPECT_EQ(j, (Journal{"observer saw its subject", "child observer saw its subject"}));
  EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(ObjectModel, ObserverOfAnObjectGoneInAnEarlierFrameFindsItEmpty) {
  GameObject* subject = Create("subject");
  GameObject* observer = Create("observer");
  observer->AddComponent<Watcher>(j, "observer", subject);
  Destroy(subject);
  // The subject is removed completely in this frame, before its observer is queued, so the handle
  // must read empty by then.
  Frame();
  Destroy(observer);
  Frame();
  EXPECT_EQ(j, (Journal{"observer found its subject gone"}));
}

// Uses no fixture because the scene itself has to end inside the test. The journal is declared
// outside the inner block so that teardown hooks can still write to it and it can be compared
// afterwards.
TEST(SceneTeardown, RunsInTheReverseOfBuildingAndEveryHookSeesTheWholeScene) {
  Journal j;
  {
    Scene scene;
    GameObject* first = scene.CreateGameObject("first");
    first->AddComponent<Recorder>(j, "first");
    GameObject* second = scene.CreateGameObject("second");
    second->AddComponent<Watcher>(j, "second", first);
    GameObject* third = scene.CreateGameObject("third");
    third->AddComponent<Recorder>(j, "third");
    // Removing an object reorders the scene's storage; teardown must still follow creation order.
    Destroy(scene.CreateGameObject("gone"));
    scene.Tick(0.02f);
    third->AddComponent<Watcher>(j, "third's watcher", first);
    j.clear();
  }
  // Each OnDisable comes before the first OnDestroy. Objects go newest first, while within "third"
  // the Recorder, added first, is called before its watcher. The watchers journal no OnDisable
  // because they do not override it. "second" still sees its subject because "first", the oldest
  // object, goes last.
  EXPECT_EQ(j, (Journal{"third.OnDisable", "first.OnDisable", "third.OnDestroy", "third's watcher saw its subject",
                        "second saw its subject", "first.OnDestroy"}));
}

namespace {
// On its removal, removes another object (an edge pointer going with what it points at).
class TakesAlong : public Behaviour {
 public:
  Handle<GameObject> other;
  // A raw pointer, so it may be used only while that component exists. The test queues the
  // holder's object ahead of the component's tree to ensure this.
  Component* otherPart = nullptr;
  void OnDestroy() override {
    if (GameObject* o = other.Get()) Destroy(o);
    if (otherPart) Destroy(otherPart);
  }
};
}  // namespace

TEST_F(ObjectModel, AnObjectQueuedByAnEarlierTreeAndRemovedWithItsOwnTreeGoesOnce) {
  // Two trees go in one pass; the first one's removal queues an object (and a component) of the
  // second, which the second tree's removal then deletes before the queued entries are reached.
  GameObject* first = Create("first");
  GameObject* second = Create("second");
  GameObject* pointer = Create("pointer");
  pointer->transform()->SetParent(second->transform());
  auto* along = first->AddComponent<TakesAlong>();
  along->other = pointer;
  along->otherPart = pointer->AddComponent<Recorder>(j, "pointer");
  const size_t before = scene().ObjectCount();
  // The order matters: the hook on "first" has to run while "second" and its child still exist, so
  // that it can queue them a second time.
  Destroy(first);
  Destroy(second);
  Frame();
  // The three are first, second and pointer; the second queue entry for pointer must not count
  // again.
  EXPECT_EQ(scene().ObjectCount(), before - 3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "pointer.OnDestroy"), 1);
}

namespace {

// Tidies up a sibling component from OnDestroy, as a behaviour that owns a helper might.
class SiblingRemover : public Behaviour {
 public:
  // The sibling must still exist when OnDestroy runs, as it is reached through a raw pointer.
  explicit SiblingRemover(Component* sibling) : sibling_(sibling) {}
  void OnDestroy() override { engine::Destroy(sibling_); }

 private:
  Component* sibling_;
};

}  // namespace

// Under the asan preset this read freed memory: the queued component outlived its object.
TEST_F(ObjectModel, AComponentQueuedByAHookOfItsDyingObjectGoesWithTheObject) {
  GameObject* go = Create("owner");
  auto* helper = go->AddComponent<Recorder>(j, "helper");
  go->AddComponent<SiblingRemover>(helper);
  Frame();
  // Only the object is queued here. The remover's hook then queues the helper while their shared
  // object is already being removed.
  Destroy(go);
  Frame();
  // A second frame gives a leftover queue entry the chance to be processed, which would show up as
  // another OnDestroy or as a use of freed memory.
  Frame();
  EXPECT_EQ(scene().ObjectCount(), 0u);
  EXPECT_EQ(std::count(j.begin(), j.end(), "helper.OnDestroy"), 1);
}
