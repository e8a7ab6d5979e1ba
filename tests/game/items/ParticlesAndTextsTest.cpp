/*
 * Checks the short-lived feedback of the item world: floating texts, icon bursts, collection
 * particles and the currency panel. The tests start an effect, advance the clock to just before
 * and just after a known moment, and compare position, scale or state. Texts and particles come
 * from pools, so finishing means going back for reuse, which the tests check by counts or by
 * address. Times add up within a test, so changing one Advance call shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "economy/WalletManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemsFixture.h"
#include "items/CurrencyParticleObjectManager.h"
#include "items/InGameCurrency.h"
#include "items/ItemCollectedParticle.h"
#include "items/ParticleObjectManager.h"
#include "items/PowerUpParticleObjectManager.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

class ParticlesAndTextsTest : public test::ItemsWorld {
 protected:
  // Takes only the active children of the text layer, so a text that has been switched off counts
  // as gone.
  std::vector<FloatingText*> ActiveTexts() {
    std::vector<FloatingText*> out;
    for (engine::Transform* t : items.texts->transform()->children()) {
      if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->GetComponent<FloatingText>());
    }
    return out;
  }
  engine::ui::RectTransform* Rect(engine::GameObject* o) { return o->GetComponent<engine::ui::RectTransform>(); }
  // Created under the parent of the text layer, so the start and end of a burst use the same
  // coordinates.
  engine::ui::RectTransform* Element(engine::Vector2 at) {
    engine::ui::RectTransform* r = engine::ui::CreateUIObject("element", items.texts->transform()->parent());
    r->SetAnchoredPosition(at);
    return r;
  }
};

TEST_F(ParticlesAndTextsTest, ARisingTextGrowsClimbsFadesAndGoesBackForTheNextOne) {
  // Taken before the first text, so the later comparison shows whether showing texts created more
  // of them.
  const int made = items.texts->CreatedCount();
  items.texts->Show("+1", {0.0f, 0.0f}, FloatingText::AnimationType::MOVE_UP);
  std::vector<FloatingText*> shown = ActiveTexts();
  ASSERT_EQ(shown.size(), 1u);
  FloatingText* text = shown.front();
  EXPECT_EQ(text->textField->text(), "+1");
  // The world origin is the middle of the view, so the text starts in the middle of the layer.
  const engine::Vector2 start = Rect(text->gameObject())->anchoredPosition();
  EXPECT_NEAR(start.x, 0.0f, 0.5f);
  EXPECT_NEAR(start.y, 0.0f, 0.5f);
  Advance(0.2);
  EXPECT_NEAR(text->transform()->localScale().x, 1.0f, 1e-3f);
  // The total is now 0.82 s, just short of the end at 0.85 s, so the climb is within one unit of
  // its full 1.5 heights.
  Advance(0.62);
  const float height = Rect(text->gameObject())->sizeDelta().y;
  EXPECT_NEAR(Rect(text->gameObject())->anchoredPosition().y, start.y + 1.5f * height, 1.0f);
  Advance(0.1);
  EXPECT_TRUE(ActiveTexts().empty()) << "done after 0.85 s";
  EXPECT_EQ(items.texts->ActiveCount(), 0);
  // Five texts at once must all fit in the existing pool, which reusing a single text would not
  // show.
  for (int i = 0; i < 5; ++i) items.texts->Show("+1", {0.0f, 0.0f}, FloatingText::AnimationType::MOVE_UP);
  EXPECT_EQ(items.texts->CreatedCount(), made) << "the pooled texts are reused";
  Advance(1.0);
  EXPECT_EQ(items.texts->IdleCount(), items.texts->CreatedCount());
}

TEST_F(ParticlesAndTextsTest, AFallingTextSinksOneHeightAndTheSizesBestFitFromHalf) {
  items.texts->Show("SLOW", {0.0f, 0.0f}, engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, FloatingText::FontSize::SMALL,
                    FloatingText::AnimationType::MOVE_DOWN);
  FloatingText* text = ActiveTexts().front();
  const float startY = Rect(text->gameObject())->anchoredPosition().y;
  // Stops shortly before the end to read the final position. The next step brings the total to
  // 1.02 s, by which time the text must be gone.
  Advance(0.98);
  EXPECT_NEAR(Rect(text->gameObject())->anchoredPosition().y, startY - Rect(text->gameObject())->sizeDelta().y, 1.0f);
  Advance(0.04);
  EXPECT_TRUE(ActiveTexts().empty());

  struct Case {
    FloatingText::FontSize size;
    int min, max;
  };
  // The smallest size is half the largest: 22 gives 11, 30 gives 15 and 40 gives 20.
  for (Case c : {Case{FloatingText::FontSize::SMALL, 11, 22}, Case{FloatingText::FontSize::MEDIUM, 15, 30},
                 Case{FloatingText::FontSize::LARGE, 20, 40}}) {
    Advance(1.0);  // the text before is done: only this one is on screen
    items.texts->Show("+5", {0.0f, 0.0f}, c.size, FloatingText::AnimationType::MOVE_UP);
    ASSERT_EQ(ActiveTexts().size(), 1u);
    const engine::ui::TextStyle style = ActiveTexts().front()->textField->CurrentStyle(1.0f);
    EXPECT_TRUE(style.bestFit);
    EXPECT_EQ(style.minSize, c.min);
    EXPECT_EQ(style.maxSize, c.max);
  }
}

TEST_F(ParticlesAndTextsTest, ASecondAnimationOfARunningTextWarnsAndTheFirstGoesOn) {
  items.texts->Show("+1", {0.0f, 0.0f}, FloatingText::AnimationType::MOVE_UP);
  FloatingText* text = ActiveTexts().front();
  text->Init("+2", {0.0f, 0.0f}, engine::Color::White(), FloatingText::FontSize::MEDIUM, items.texts->transform(),
             FloatingText::AnimationType::MOVE_DOWN);
  EXPECT_TRUE(log.Contains("[FloatingText]: {PlayAnimation} Tentando executar animação de um FloatingText que já possui tween."));
  // The time tells the two animations apart: at 0.9 s a rising text is over, while a falling one
  // would still be on screen.
  Advance(0.9);
  EXPECT_TRUE(ActiveTexts().empty()) << "the rising animation ended it on time";
}

TEST_F(ParticlesAndTextsTest, CoinBurstsAreCappedAt30IconsThatLeaveOneAfterAnother) {
  engine::ui::RectTransform* from = Element({-200.0f, -300.0f});
  engine::ui::RectTransform* to = Element({300.0f, 800.0f});
  EXPECT_EQ(items.coins->PlaySoftCurrency(from, to, 0), 0);
  EXPECT_EQ(items.coins->PlaySoftCurrency(from, to, 120), CurrencyParticleObjectManager::MaximumCurrencyParticleAmount);
  std::vector<ParticleObject*> icons;
  items.particles->gameObject()->GetComponentsInChildren(icons);
  ASSERT_EQ(icons.size(), 30u);
  // Icon i waits i times the delay, so the first leaves at once and the last of 30 after 29
  // delays. The check relies on the icons being found in the order they were made.
  for (size_t i = 0; i < icons.size(); ++i) {
    EXPECT_FLOAT_EQ(icons[i]->GetDelay(), static_cast<float>(i) * items.coins->delayBetweenParticleObjects);
  }
  // The burst ends with its last icon: 29 delays plus one expansion and one move. The checks sit
  // 0.1 s before and 0.1 s after that moment.
  const double total = itemData.coinIcon.expandDuration + itemData.coinIcon.moveDuration + 29 * itemData.coinIcon.delayBetween;
  Advance(total - 0.1);
  std::vector<ParticleObject*> left;
  items.particles->gameObject()->GetComponentsInChildren(left);
  EXPECT_FALSE(left.empty()) << "the last icons are still on their way";
  Advance(0.2);
  left.clear();
  items.particles->gameObject()->GetComponentsInChildren(left);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(items.powerUpIcons->Play(PowerUpType::GHOST, from, to, 2), 2);
}

TEST_F(ParticlesAndTextsTest, ACollectionParticleGoesBackToItsPoolAfterItsLifetime) {
  auto* particle = ItemCollectedParticle::Take(ItemCollectedParticle::TOKEN_POOL_ID);
  ASSERT_NE(particle, nullptr);
  particle->Init({2.0f, 3.0f}, items.itemsContainer);
  EXPECT_FALSE(particle->IsAvailable());
  // Stops 0.05 s before the lifetime ends. The next step passes the end by the same amount, so a
  // particle that returns early or late is caught.
  Advance(particle->GetLifeTime() - 0.05);
  EXPECT_FALSE(particle->IsAvailable());
  Advance(0.1);
  EXPECT_TRUE(particle->IsAvailable());
  EXPECT_EQ(ItemCollectedParticle::Take(ItemCollectedParticle::TOKEN_POOL_ID), particle) << "handed out again first";
  EXPECT_EQ(ItemCollectedParticle::Take("no such pool"), nullptr);
}

class InGameCurrencyTest : public test::ItemsWorld {
 protected:
  void SetUp() override {
    ItemsWorld::SetUp();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene(), "HUD");
    engine::ui::RectTransform* root = engine::ui::CreateUIObject("InGameCurrency", canvas->transform());
    root->SetSizeDelta({300.0f, 120.0f});
    // Builds one currency group. The text and icon are references to pointers, so the caller's
    // variables receive the new objects while the group itself is returned.
    auto group = [&](const char* name, engine::ui::Text*& text, engine::GameObject*& icon) {
      engine::GameObject* g = engine::ui::CreateUIObject(name, root->transform())->gameObject();
      icon = engine::ui::CreateUIObject("icon", g->transform())->gameObject();
      text = engine::ui::CreateUIObject("amount", g->transform())->gameObject()->AddComponent<engine::ui::Text>();
      return g;
    };
    engine::ui::Text *soft = nullptr, *hard = nullptr;
    engine::GameObject *softIcon = nullptr, *hardIcon = nullptr;
    engine::GameObject* softGroup = group("soft", soft, softIcon);
    engine::GameObject* hardGroup = group("hard", hard, hardIcon);
    panel = root->gameObject()->AddComponent<InGameCurrency>();
    // The references have to be in place before Init and InstantHide, which set the panel up and
    // leave it hidden for the tests to bring up by a balance change.
    panel->softCurrencyText = soft;
    panel->hardCurrencyText = hard;
    panel->softCurrencyIcon = softIcon;
    panel->hardCurrencyIcon = hardIcon;
    panel->softCurrencyContainer = softGroup;
    panel->hardCurrencyContainer = hardGroup;
    panel->Init();
    panel->InstantHide();
  }
  void TearDown() override {
    // The panel is removed first, and the frame completes that while the rest of the world still
    // exists.
    engine::Destroy(panel->gameObject());
    Frame();
    ItemsWorld::TearDown();
  }
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so the temporary
  // data directory covers the whole life of the panel.
  test::TempDataDir store;
  InGameCurrency* panel = nullptr;
};

TEST_F(InGameCurrencyTest, AnIncreaseCountsUpOver12SecondsAndAFurtherChangeKeepsThePanelUp) {
  // Amounts are compared relative to this balance, so the test does not depend on the starting
  // value.
  const int before = WalletManager::GetSoftCurrency();
  WalletManager::AddSoftCurrency(60);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->IsShowing());
  Advance(0.6);  // slide in and group pop
  EXPECT_TRUE(panel->IsWaitingToHide());
  // About 1.2 s after the change the count is under way, so the shown amount lies strictly between
  // the old and the new balance.
  Advance(0.6);
  EXPECT_GT(panel->GetSoftCurrencyAmount(), static_cast<float>(before));
  EXPECT_LT(panel->GetSoftCurrencyAmount(), static_cast<float>(before + 60));
  Advance(1.0);
  EXPECT_FLOAT_EQ(panel->GetSoftCurrencyAmount(), static_cast<float>(before + 60)) << "ends exactly on the balance";
  EXPECT_EQ(panel->softCurrencyText->text(), std::to_string(before + 60));

  WalletManager::AddHardCurrency(1);  // 2.1 s after the entry: the wait starts again, no new entry
  // A running tween here would mean that the panel was sliding in a second time.
  EXPECT_FALSE(engine::Tween::IsTweening(panel->gameObject()));
  // The wait lasts about 3 s from the latest change: after 2.9 s the panel still waits, and after
  // 3.1 s it is on its way out. Without the restart it would have left earlier.
  Advance(2.9);
  EXPECT_TRUE(panel->IsWaitingToHide());
  Advance(0.2);
  EXPECT_TRUE(panel->IsHidding());
  Advance(0.4);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->hardCurrencyText->text(), std::to_string(WalletManager::GetHardCurrency()));
}

TEST_F(InGameCurrencyTest, ADecreaseIsShownAtOnce) {
  WalletManager::AddSoftCurrency(50);
  // Long enough for the increase to count up, wait and slide out, so the decrease meets a hidden
  // panel.
  Advance(5.0);
  WalletManager::RemoveSoftCurrency(30);
  // Enough for the entry but not for a count, as an increase is still counting 1.2 s after its
  // change. The full balance at this point shows that decreases skip the counting.
  Advance(0.6);
  EXPECT_FLOAT_EQ(panel->GetSoftCurrencyAmount(), static_cast<float>(WalletManager::GetSoftCurrency()));
}

}  // namespace
}  // namespace tarvik
