/*
 * Checks 2D trigger contacts, body movement and layer rules by what game objects get to hear of
 * them. Body builds an object with a trigger circle, an optional rigidbody and a Recorder, which
 * logs enter and exit calls under the other object's name. The tests place such objects, let
 * frames or seconds pass and compare the logs. Changes to transforms, layers or parents are
 * checked only after a further frame, as that is when the physics world takes them up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Records every trigger call with the other object's name; optional reactions run inside.
class Recorder : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    // Logged before the reaction runs, so the entry is there even if the reaction destroys or
    // deactivates an object.
    log.push_back("enter " + other.gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { log.push_back("exit " + other.gameObject()->name()); }
  std::vector<std::string> log;
  std::function<void(Collider2D&)> onEnter;
};

class PhysicsTest : public tarvik::test::TestWorld {
 protected:
  // A trigger circle of radius 0.5 with a body of the given type (or none) and a recorder.
  GameObject* Body(const std::string& name, Vector2 at, std::optional<RigidbodyType2D> type = RigidbodyType2D::Dynamic) {
    GameObject* go = Create(name);
    go->transform()->SetPosition(at);
    if (type) go->AddComponent<Rigidbody2D>(*type);
    // With a radius of 0.5 on both sides, two of these objects overlap when their centres are less
    // than 1 unit apart.
    go->AddComponent<CircleCollider2D>(0.5f)->SetIsTrigger(true);
    go->AddComponent<Recorder>();
    return go;
  }
  // Returns the log inside the component, so the reference is good only as long as the object
  // keeps its Recorder.
  static std::vector<std::string>& Log(GameObject* go) { return go->GetComponent<Recorder>()->log; }
  static Rigidbody2D* Rb(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
  using Names = std::vector<std::string>;
};

TEST_F(PhysicsTest, SensorPairsTouchUnlessNeitherIsDynamic) {
  using T = RigidbodyType2D;
  // An empty type means a collider without a rigidbody, which behaves like a static one: a dynamic
  // body touches it, a kinematic one does not.
  struct Case {
    std::optional<T> a, b;
    bool touch;
  } cases[] = {
      {T::Dynamic, T::Dynamic, true},     {T::Dynamic, T::Kinematic, true}, {T::Kinematic, T::Kinematic, false},
      {T::Dynamic, std::nullopt, true},   {T::Kinematic, std::nullopt, false}, {T::Dynamic, T::Static, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // Objects of earlier cases stay in the scene, so each case is set up 100 units further on, out
    // of their reach.
    Vector2 at{100.0f * static_cast<float>(n++), 0.0f};
    GameObject* a = Body("a", at, c.a);
    GameObject* b = Body("b", at + Vector2{0.6f, 0.0f}, c.b);
    Frame();
    EXPECT_EQ(Log(a), c.touch ? Names{"enter b"} : Names{});
    EXPECT_EQ(Log(b), c.touch ? Names{"enter a"} : Names{});
  }
}

TEST_F(PhysicsTest, EnterAndExitReachBothObjectsOnceWhileTheyPassThrough) {
  GameObject* a = Body("a", {-3.0f, 0.0f});
  GameObject* b = Body("b", {2.0f, 0.0f});
  // The centres start 5 units apart. At 10 units per second a is at x = -1 after 0.2 seconds, at 2
  // on top of b after 0.5, and at 7 after a full second.
  Rb(a)->SetVelocity({10.0f, 0.0f});
  Advance(0.2);  // 3 units apart
  EXPECT_TRUE(Log(a).empty());
  Advance(0.3);  // overlapping
  EXPECT_EQ(Log(a), Names{"enter b"});
  EXPECT_EQ(Log(b), Names{"enter a"});
  Advance(0.5);  // a is past b
  EXPECT_EQ(Log(a), (Names{"enter b", "exit b"}));
  EXPECT_EQ(Log(b), (Names{"enter a", "exit a"}));
}

TEST_F(PhysicsTest, BodyMovesTransformExactlyAndKeepsItsDegrees) {
  GameObject* a = Body("a", {1.0f, 2.0f});
  a->transform()->SetRotation(11.0f);
  Rb(a)->SetVelocity({0.0f, 5.0f});
  Advance(1.0);  // 50 fixed steps
  EXPECT_NEAR(a->transform()->position().y, 7.0f, 1e-4f);
  EXPECT_EQ(a->transform()->position().x, 1.0f);
  // Exact on purpose: a body that does not turn must not write back an angle that has been through
  // radians.
  EXPECT_EQ(a->transform()->rotation(), 11.0f);

  // Moving the transform teleports the body; the velocity carries on from there.
  a->transform()->SetPosition({50.0f, 0.0f});
  Frame();
  EXPECT_NEAR(Rb(a)->position().x, 50.0f, 1e-5f);
  // The frame holds one fixed step of 0.02 seconds, and 5 units per second over that time gives
  // 0.1.
  EXPECT_NEAR(a->transform()->position().y, 0.1f, 1e-5f);

  // A body that really turns writes its angle back.
  Rb(a)->SetAngularVelocity(90.0f);
  Advance(1.0);
  // One second at 90 degrees per second on top of the 11 set earlier gives 101.
  EXPECT_NEAR(a->transform()->rotation(), 101.0f, 1e-3f);
}

// A turn the contacts could not see so far (a centred circle) must reach Box2D once a shape that
// does see it arrives: the long box and the offset circle only reach "b" when turned by 90 degrees.
TEST_F(PhysicsTest, TurnedBodyGivesLaterShapesItsAngle) {
  // Both shapes reach b, 2.5 units above, only when turned: the box extends 3 units along its
  // length but just 0.1 across, and the circle's offset (2.5, 0) turns into (0, 2.5), right on b's
  // centre.
  struct Case {
    const char* name;
    std::function<void(GameObject*)> reshape;
  } cases[] = {
      {"box added", [](GameObject* go) { go->AddComponent<BoxCollider2D>(Vector2{6.0f, 0.2f})->SetIsTrigger(true); }},
      {"circle moved off centre", [](GameObject* go) { go->GetComponent<CircleCollider2D>()->SetOffset({2.5f, 0.0f}); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 at{100.0f * static_cast<float>(n++), 0.0f};
    GameObject* a = Body("a", at);
    GameObject* b = Body("b", at + Vector2{0.0f, 2.5f}, RigidbodyType2D::Kinematic);
    // Keeps the simulation from turning the body, so the angle can come only from the transform.
    Rb(a)->SetFixedRotation(true);
    Frame();
    a->transform()->SetRotation(90.0f);
    Frame();
    // The centred circles are 2.5 units apart and reach 1 together, so turning a changes nothing
    // yet.
    EXPECT_TRUE(Log(a).empty());
    EXPECT_EQ(Rb(a)->rotation(), 90.0f);
    c.reshape(a);
    Frame();
    EXPECT_EQ(Log(b), Names{"enter a"});
    EXPECT_EQ(a->transform()->rotation(), 90.0f);
  }
}

TEST_F(PhysicsTest, IgnoringALayerPairEndsExistingContactsAndRestoringStartsThemAgain) {
  int player = LayerMask::NameToLayer("Player");
  int missile = LayerMask::NameToLayer("Missile");
  ASSERT_GE(player, 0);
  ASSERT_GE(missile, 0);
  ASSERT_EQ(LayerMask::NameToLayer("Default"), 0);
  GameObject* p = Body("p", {0.0f, 0.0f});
  GameObject* m = Body("m", {0.5f, 0.0f});
  p->SetLayer(player);
  m->SetLayer(missile);
  Frame();
  ASSERT_EQ(Log(p), Names{"enter m"});

  Physics2D::IgnoreLayerCollision(player, missile, true);
  // Asked with the layers swapped, as the setting holds for the pair in either order.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(missile, player));
  Frame();
  EXPECT_EQ(Log(p), (Names{"enter m", "exit m"}));
  EXPECT_EQ(Log(m), (Names{"enter p", "exit p"}));
  Advance(0.2);  // still overlapping, still ignored
  // Still the first enter and exit: an ignored overlap must not keep producing calls.
  EXPECT_EQ(Log(p).size(), 2u);

  Physics2D::IgnoreLayerCollision(player, missile, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(player, missile));
  Frame();
  EXPECT_EQ(Log(p), (Names{"enter m", "exit m", "enter m"}));

  // Moving an object onto an ignored layer ends its contact as well.
  Physics2D::IgnoreLayerCollision(player, player, true);
  m->SetLayer(player);
  Frame();
  EXPECT_EQ(Log(p).back(), "exit m");
}

TEST_F(PhysicsTest, DestroyedOrDeactivatedDuringContactIsNeverCalledAgain) {
  // The other three all overlap the hunter at a distance of 0.5. The bystander and the pooled
  // object are about 0.71 apart and so touch each other too, which is why the bystander also hears
  // the pooled one leave.
  GameObject* hunter = Body("hunter", {0.0f, 0.0f});
  GameObject* prey = Body("prey", {0.5f, 0.0f});
  GameObject* bystander = Body("bystander", {-0.5f, 0.0f});
  GameObject* pooled = Body("pooled", {0.0f, 0.5f});
  // The hunter destroys the prey and deactivates the pooled one from inside its callbacks.
  hunter->GetComponent<Recorder>()->onEnter = [&](Collider2D& other) {
    if (other.gameObject() == prey) Destroy(prey);
    if (other.gameObject() == pooled) pooled->SetActive(false);
  };
  Frame();
  // Lets more steps pass so that a late or repeated call would show up in the logs.
  Advance(0.2);
  EXPECT_EQ(scene().Find("prey"), nullptr);
  // The pooled object's contacts ended at once: the others heard it leave in the same pass.
  auto count = [](const Names& log, const std::string& line) { return std::count(log.begin(), log.end(), line); };
  EXPECT_EQ(count(Log(hunter), "exit pooled"), 1);
  EXPECT_EQ(count(Log(bystander), "exit pooled"), 1);
  EXPECT_EQ(count(Log(hunter), "exit prey"), 0);  // its collider is gone; nobody is handed a dead one
  EXPECT_EQ(count(Log(pooled), "exit hunter"), 0);  // inactive objects hear nothing

  // Back from the pool: a fresh body, contacts begin again.
  hunter->GetComponent<Recorder>()->onEnter = nullptr;
  // The reaction has been cleared first, or the renewed contact would deactivate the object again.
  pooled->SetActive(true);
  EXPECT_TRUE(Rb(pooled)->hasBody());
  Frame();
  // One enter from the first frame and one after the return.
  EXPECT_EQ(count(Log(hunter), "enter pooled"), 2);
  // Hunter, bystander and pooled; the prey's body went with it.
  EXPECT_EQ(scene().physics().bodyCount(), 3u);
}

TEST_F(PhysicsTest, BodyExistsOnlyWhileActiveAndKeepsItsVelocity) {
  GameObject* a = Body("a", {0.0f, 0.0f});
  Rb(a)->SetVelocity({1.0f, 0.0f});
  EXPECT_TRUE(Rb(a)->hasBody());
  a->SetActive(false);
  EXPECT_FALSE(Rb(a)->hasBody());
  EXPECT_EQ(scene().physics().bodyCount(), 0u);
  Advance(1.0);
  // Exactly 0 after a whole second: the velocity is remembered but moves nothing while the object
  // is inactive.
  EXPECT_EQ(a->transform()->position().x, 0.0f);
  a->SetActive(true);
  EXPECT_EQ(Rb(a)->velocity(), (Vector2{1.0f, 0.0f}));
  Advance(1.0);
  EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-4f);
  Destroy(a);
  Frame();
  EXPECT_EQ(scene().physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, ChildColliderRidesOnTheNearestBodyAndReportsToBothObjects) {
  GameObject* plane = Body("plane", {0.0f, 0.0f});
  // Leaves the wing's box as the only working shape on the plane's body, so the entries below can
  // come only from the wing.
  plane->GetComponent<Collider2D>()->SetEnabled(false);
  GameObject* wing = Create("wing");
  wing->transform()->SetParent(plane->transform(), false);
  wing->transform()->SetLocalPosition({2.0f, 0.0f});
  auto* wingCollider = wing->AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
  wingCollider->SetIsTrigger(true);
  wing->AddComponent<Recorder>();
  EXPECT_EQ(wingCollider->attachedRigidbody(), Rb(plane));
  // The wing has no rigidbody, so its collider joins the plane's body instead of getting one of
  // its own.
  EXPECT_EQ(scene().physics().bodyCount(), 1u);

  GameObject* target = Body("target", {2.0f, 5.0f}, std::nullopt);  // static
  Rb(plane)->SetVelocity({0.0f, 10.0f});
  // Half a second at 10 units per second lifts the wing from (2, 0) to (2, 5), onto the target.
  Advance(0.5);
  EXPECT_EQ(Log(wing), Names{"enter target"});
  EXPECT_EQ(Log(plane), Names{"enter target"});
  // The target is handed the collider that touched it, so it logs the wing and not the plane that
  // carries the body.
  EXPECT_EQ(Log(target), Names{"enter wing"});

  // Without the body the collider falls back to a static body of its own where it stands.
  Destroy(plane->GetComponent<Rigidbody2D>());
  Frame();
  EXPECT_EQ(wingCollider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(wingCollider->isInWorld());
}

TEST_F(PhysicsTest, ReparentedColliderMovesToItsNewNearestBody) {
  GameObject* first = Body("first", {0.0f, 0.0f});
  GameObject* second = Body("second", {20.0f, 0.0f});
  GameObject* part = Create("part");
  part->transform()->SetParent(first->transform(), false);
  auto* c = part->AddComponent<CircleCollider2D>(0.25f);
  c->SetIsTrigger(true);
  ASSERT_EQ(c->attachedRigidbody(), Rb(first));
  // Otherwise the probe would also touch the circle of "second" and log its name as well.
  second->GetComponent<Collider2D>()->SetEnabled(false);
  // Half a unit from the part's new place, within the combined radii of 0.25 and 0.5.
  GameObject* probe = Body("probe", {20.5f, 0.0f}, std::nullopt);

  part->transform()->SetParent(second->transform(), false);  // now at (20, 0) beside the probe
  Frame();
  EXPECT_EQ(c->attachedRigidbody(), Rb(second));
  Frame();
  EXPECT_EQ(Log(probe), Names{"enter part"});
  // Detached with its world placement kept. With no body above it any more, the collider has to
  // stand in the world without one.
  part->transform()->SetParent(nullptr, true);
  Frame();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_TRUE(c->isInWorld());
}

TEST_F(PhysicsTest, ColliderFollowsScaleAndSimulatedSwitch) {
  GameObject* a = Body("a", {0.0f, 0.0f});
  GameObject* b = Body("b", {1.5f, 0.0f});
  Frame();
  // At 1.5 units apart the two radii of 0.5 fall short. Scaling a by 3 makes them 1.5 and 0.5,
  // which is enough.
  EXPECT_TRUE(Log(a).empty());
  a->transform()->SetLocalScale(3.0f);  // radius 1.5 now reaches b
  Frame();
  EXPECT_EQ(Log(a), Names{"enter b"});

  // Taking the body out of the simulation counts as leaving, so the other side hears an exit, and
  // an enter once it is back.
  Rb(b)->SetSimulated(false);
  Frame();
  EXPECT_EQ(Log(a), (Names{"enter b", "exit b"}));
  Rb(b)->SetSimulated(true);
  Frame();
  EXPECT_EQ(Log(a), (Names{"enter b", "exit b", "enter b"}));
}

TEST_F(PhysicsTest, LayerNamesAndBadLayersAreHandled) {
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Missile")), "Missile");
  EXPECT_TRUE(LayerMask::SetLayerName(20, "Barrier"));
  EXPECT_EQ(LayerMask::NameToLayer("Barrier"), 20);
  // Layers run from 0 to 31, one bit each in a 32-bit mask, so 32 is the first to be refused.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Out"));
  // The unknown name adds no bit and does not spoil the mask; only bits 0 and 20 are set.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Barrier", "Nope"}).value, (1u << 0) | (1u << 20));
  // Bad layers produce a log message and change nothing, and asking about them answers false.
  Physics2D::IgnoreLayerCollision(-1, 40, true);
  EXPECT_TRUE(log.Contains("layer out of range"));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 40));
}

}  // namespace
