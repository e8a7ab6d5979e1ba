/*
 * Follows items from creation to collection or removal, for tokens and for timed power-ups.
 * Collection is mostly driven by real contact: the aircraft is put on the item and one frame runs.
 * The timed tests instead advance the clock and then tell the handler themselves that its item was
 * collected, before destroying it. Handlers stop creating while they are full, so that call is
 * what lets the next item come.
 */
#include <gtest/gtest.h>

#include "core/CustomEvent.h"
#include "items/ItemCollectedParticle.h"
#include "items/Token.h"
#include "game/items/ItemsFixture.h"

namespace tarvik {
namespace {

using test::Heard;

class ItemSpawningTest : public test::ItemsWorld {};

// Reads the token handler when "TOKEN_COLLECTED" arrives.
struct AtCollection : IEventListener {
  TokenItemHandler* tokens = nullptr;
  IEventDispatcher* collected = nullptr;
  // Starts at -1 so that an event which never arrives cannot be mistaken for an empty sky.
  int itemsInTheSky = -1;
  GameItem* next = nullptr;
  AtCollection() { EventManager::AddEventListener(CustomEvent::TOKEN_COLLECTED, this); }
  // The event manager holds this object's address, so the listener must leave before it goes out
  // of scope.
  ~AtCollection() override { EventManager::RemoveEventListener(CustomEvent::TOKEN_COLLECTED, this); }
  void HandleEvent(const std::string&, IEventDispatcher* d) override {
    collected = d;
    // The count is read inside the event and not after it, because only then does the order of
    // replacement and notification show: 1 means the successor already existed.
    itemsInTheSky = tokens->ItemCount();
    next = tokens->GetItems().empty() ? nullptr : tokens->GetItems().front().Get();
  }
};

TEST_F(ItemSpawningTest, OneTokenIsAlwaysInTheSkyAndIsReplacedBeforeItsEventIsHeard) {
  EXPECT_EQ(items.tokens->ItemCount(), 0);
  BeginRun();
  auto* token = dynamic_cast<Token*>(OnlyToken());
  ASSERT_NE(token, nullptr);
  EXPECT_TRUE(cameraController->IsOffScreen(token->transform())) << "tokens appear just outside the view";
  EXPECT_TRUE(token->IsPulsing());

  AtCollection probe;
  probe.tokens = items.tokens;
  // Texts are counted as a difference, since the counter may not start at zero.
  const int shown = items.texts->GetShownCount();
  FlyThrough(token);
  EXPECT_EQ(probe.collected, static_cast<IEventDispatcher*>(token));
  EXPECT_EQ(probe.itemsInTheSky, 1);
  ASSERT_NE(probe.next, nullptr);
  // The collected token is removed only in a later step, so both objects exist here and the
  // addresses can be told apart.
  EXPECT_NE(probe.next, token);
  EXPECT_EQ(ScoreManager::GetTokenScore(), itemData.tokenScore);
  EXPECT_EQ(items.texts->GetShownCount(), shown + 1);
  EXPECT_EQ(items.texts->GetLastShown().text, "+" + std::to_string(itemData.tokenScore));
  EXPECT_EQ(items.texts->GetLastShown().animationType, FloatingText::AnimationType::MOVE_UP);
  Frame();
  EXPECT_EQ(OnlyToken(), probe.next) << "the collected token is gone, its successor stays";
}

TEST_F(ItemSpawningTest, ATokenTouchedTwiceInOneStepCountsOnce) {
  BeginRun();
  GameItem* token = OnlyToken();
  ASSERT_NE(token, nullptr);
  // A second body tagged "Player" on the same spot: two contacts in one physics step.
  engine::GameObject* twin = Create("twin");
  twin->SetTag("Player");
  twin->transform()->SetPosition(token->transform()->position());
  twin->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
  twin->AddComponent<engine::CircleCollider2D>(0.4f)->SetIsTrigger(true);
  Heard heard({CustomEvent::TOKEN_COLLECTED});
  // The aircraft joins the twin on the token, so both contacts are found in the same frame. The
  // second must be ignored, or the score would double and two successors would appear.
  FlyThrough(token);
  EXPECT_EQ(heard.Count(CustomEvent::TOKEN_COLLECTED), 1);
  EXPECT_EQ(ScoreManager::GetTokenScore(), itemData.tokenScore);
  EXPECT_EQ(items.tokens->ItemCount(), 1);
}

TEST_F(ItemSpawningTest, TokenCreationSwitchesKeepOneTokenAndDisablingClearsIt) {
  BeginRun();
  GameItem* token = OnlyToken();
  // Enabling twice while a token is present must neither add a second one nor swap the first.
  items.tokens->EnableItemCreation();
  items.tokens->EnableItemCreation();
  EXPECT_EQ(OnlyToken(), token);
  items.tokens->DisableItemCreation();
  EXPECT_EQ(items.tokens->ItemCount(), 0);
  Frame();
  EXPECT_EQ(scene().FindWithTag("Item").size(), 0u);
  items.tokens->EnableItemCreation();
  EXPECT_NE(OnlyToken(), nullptr);
}

TEST_F(ItemSpawningTest, ASecondInitWithoutAClearStillLeavesOneToken) {
  BeginRun();
  items.manager->Init();
  Frame();
  EXPECT_EQ(items.tokens->ItemCount(), 1);
  int tokens = 0;
  // The comparison adds 1 for an object with a Token component and 0 otherwise, so other objects
  // with the same tag are not counted. Counting in the scene also finds a token that the handler
  // has lost track of.
  for (engine::GameObject* o : scene().FindWithTag("Item")) tokens += o->GetComponent<Token>() != nullptr;
  EXPECT_EQ(tokens, 1);
}

TEST_F(ItemSpawningTest, ATokenRemovedBySomeoneElseIsReplacedAtTheNextCollectionCheck) {
  BeginRun();
  // This bypasses OnItemCollected, so the handler can learn of the loss only from its own
  // reference to the object.
  engine::Destroy(OnlyToken()->gameObject());
  Frame();
  EXPECT_EQ(items.tokens->ItemCount(), 0) << "a gone token does not keep the handler full";
  // Switching creation off and on makes the handler look at its free place again, which the
  // removal alone did not do.
  items.tokens->DisableItemCreation();
  items.tokens->EnableItemCreation();
  EXPECT_NE(OnlyToken(), nullptr);
}

TEST_F(ItemSpawningTest, TheRunEndClearsTheSkyAndStopsPowerUpsUntilTheNextInit) {
  BeginRun();
  items.manager->Clear();
  items.manager->Restart();
  Frame();
  EXPECT_EQ(scene().FindWithTag("Item").size(), 0u);
  EXPECT_FALSE(items.powerUps->IsItemCreationEnabled());
  EXPECT_TRUE(items.tokens->IsItemCreationEnabled()) << "token creation stays on across runs";
  // 500 s is far beyond the first mandatory time of 180 s, so a power-up would have come by now if
  // the clocks were still running.
  Advance(500.0, 0.25f);
  EXPECT_EQ(items.powerUps->ItemCount(), 0);
  items.manager->Init();
  EXPECT_EQ(items.tokens->ItemCount(), 1);
  EXPECT_TRUE(items.powerUps->IsItemCreationEnabled());
}

// A timed source whose only chance is the mandatory one, with attempts every 10 s.
struct MandatoryOnly : TimedItemHandler {
  engine::Template<GameItem> itemTemplate;
  bool withTemplate = true;
  void OnContinue() override {}

 protected:
  const engine::Template<GameItem>* GetItemTemplate() override { return withTemplate ? &itemTemplate : nullptr; }
  // The mandatory time runs 100, 110, 120 and then stays there, as the step is added up to the
  // maximum.
  float GetMinMandatoryItemCreationTime() const override { return 100.0f; }
  float GetMaxMandatoryItemCreationTime() const override { return 120.0f; }
  float GetMandatoryItemCreationTimeChangeStep() const override { return 10.0f; }
  float GetMinItemCreationAttemptDelay() const override { return 10.0f; }
  float GetMaxItemCreationAttemptDelay() const override { return 10.0f; }
  // With room for one item, a single creation fills the handler and stops its clocks.
  int GetMaxItems() const override { return 1; }
  // A rate of zero removes the ordinary chance, so an item can appear only through the mandatory
  // time.
  float GetItemCreationRate() const override { return 0.0f; }
};

class TimedHandlerTest : public test::ItemsWorld {
 protected:
  // Borrows spawn points, container and a template from the power-up handler, so the items are
  // real ones. The fields must be set before Init, and each handler sits on its own object so that
  // a test can destroy it alone.
  MandatoryOnly* Handler(bool withTemplate = true) {
    auto* h = Create("timed")->AddComponent<MandatoryOnly>();
    h->spawnPointController = items.powerUps->spawnPointController;
    h->itemsContainer = items.itemsContainer;
    h->itemTemplate = items.powerUps->powerUpTemplates.front();
    h->withTemplate = withTemplate;
    h->Init();
    return h;
  }
};

TEST_F(TimedHandlerTest, TheAttemptAfterTheMandatoryTimeAlwaysSucceedsAndClocksWaitWhileAnItemWaits) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Five seeds show that the result does not hang on the random draws.
    engine::Random::InitState(seed);
    MandatoryOnly* h = Handler();
    Frame();  // started
    // Attempts fall at 10, 20 and so on. Those up to 90 s have no chance, and the one at 100 s
    // meets the mandatory time.
    Advance(100.0);
    ASSERT_EQ(h->ItemCount(), 1) << "seed " << seed << ": the attempt at 100 s has a 100 percent chance";
    EXPECT_FLOAT_EQ(h->GetMandatoryItemCreationTime(), 110.0f);
    EXPECT_FLOAT_EQ(h->GetMandatoryItemElapsedTime(), 0.0f);
    EXPECT_FALSE(h->IsItemCreationEnabled());
    // Kept for comparison: after another 60 s, which would hold six attempts, the clock must still
    // show this value.
    const float attemptClock = h->GetItemCreationElapsedTime();
    Advance(60.0);
    EXPECT_FLOAT_EQ(h->GetItemCreationElapsedTime(), attemptClock) << "no attempts while the item waits";
    EXPECT_FLOAT_EQ(h->GetMandatoryItemElapsedTime(), 0.0f);
    GameItem* item = h->GetItems().front().Get();
    // The handler has to be told before the item is destroyed. This frees its only place and turns
    // creation back on.
    h->OnItemCollected(item);
    item->Destroy();
    EXPECT_TRUE(h->IsItemCreationEnabled());
    h->Restart();
    engine::Destroy(h->gameObject());
    Frame();
  }
}

TEST_F(TimedHandlerTest, WithoutATemplateEverySuccessfulAttemptWarnsAndMakesNothing) {
  MandatoryOnly* h = Handler(false);
  Frame();
  Advance(100.0);
  EXPECT_GE(log.Count("[ItemHandler]: {CreateItem} Modelo do item NÃO deve ser nulo."), 1u);
  // After the first certain attempt the mandatory time is at most 110 s, so this span holds a
  // second one. Nothing was created, so the handler never fills and its clocks keep running.
  Advance(110.0);
  EXPECT_EQ(h->ItemCount(), 0);
  // At least the two certain attempts (at 100 s and within the next 110 s) succeeded.
  EXPECT_GE(log.Count("[ItemHandler]: {CreateItem} Modelo do item NÃO deve ser nulo."), 2u);
  EXPECT_TRUE(h->IsItemCreationEnabled());
}

TEST_F(ItemSpawningTest, TheMandatoryTimeGrowsBy30SecondsPerPowerUpAndStaysAt400AfterEight) {
  BeginRun();
  // Values after each creation: 180 + 30 = 210, and so on to 180 + 7 * 30 = 390. The eighth would
  // give 420 and is held at 400.
  const std::vector<float> expected = {210, 240, 270, 300, 330, 360, 390, 400, 400, 400};
  EXPECT_FLOAT_EQ(items.powerUps->GetMandatoryItemCreationTime(), 180.0f);
  for (float next : expected) {
    // The next power-up is certain within its mandatory time plus one attempt delay.
    const float limit = items.powerUps->GetMandatoryItemCreationTime() + PowerUpItemHandler::MAX_POWER_UP_CREATION_DELAY;
    float waited = 0.0f;
    // The limit keeps a handler that never creates anything from hanging the test, and the
    // assertion below then reports it.
    while (items.powerUps->ItemCount() == 0 && waited <= limit) {
      Advance(0.5, 0.5f);
      waited += 0.5f;
      player->transform()->SetPosition({});  // keeps the aircraft away from what it must not collect
    }
    ASSERT_EQ(items.powerUps->ItemCount(), 1) << "no power-up within " << limit << " s";
    EXPECT_FLOAT_EQ(items.powerUps->GetMandatoryItemCreationTime(), next);
    GameItem* p = items.powerUps->GetItems().front().Get();
    // Reporting the collection reopens the only place. Without it the count would stay at 1 and no
    // further power-up could come.
    items.powerUps->OnItemCollected(p);
    p->Destroy();
  }
}

}  // namespace
}  // namespace tarvik
