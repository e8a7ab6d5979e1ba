// The countdown before a run and after a continue: 3, 2, 1 and the start word, each animated once,
// the callback only after the last animation's hide phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "modes/GameCountDown.h"
#include "persistence/LocalizationManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

class GameCountDownTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("Localization")->AddComponent<LocalizationManager>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene());
    engine::ui::RectTransform* root = engine::ui::CreateUIObject("CountDown", canvas->transform());
    countDown = root->gameObject()->AddComponent<GameCountDown>();
    engine::ui::RectTransform* digits = engine::ui::CreateUIObject("Digits", root->transform());
    text = digits->gameObject()->AddComponent<engine::ui::Text>();
    countDown->outputText = text;
    root->gameObject()->SetActive(false);
  }

  // Steps frames of `frame` seconds until the callback ran (or `limit` seconds), writing down the
  // text each time a new digit's animation starts (the text shows again at alpha 0).
  double RunUntilDone(float frame, double limit = 10.0) {
    double t = 0.0;
    bool wasShown = false;
    while (!done && t < limit) {
      Frame(frame);
      t += frame;
      const bool shown = text->gameObject()->activeSelf();
      if (shown && (!wasShown || text->text() != lastSeen)) {
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
      }
      lastSeen = text->text();
      wasShown = shown;
    }
    return t;
  }

  GameCountDown* countDown = nullptr;
  engine::ui::Text* text = nullptr;
  bool done = false;
  std::vector<std::string> seen;
  std::string lastSeen;
};

TEST_F(GameCountDownTest, ShowsThreeTwoOneAndTheStartWordThenCallsBack) {
  int calls = 0;
  countDown->Play([&] {
    done = true;
    ++calls;
  });
  EXPECT_TRUE(countDown->gameObject()->activeSelf());
  const double elapsed = RunUntilDone(1.0f / 60.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  // The start word shows at the 3 s mark and its animation lasts 0.85 s.
  EXPECT_NEAR(elapsed, 3.0 + 0.85, 0.05);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(countDown->gameObject()->activeSelf());
  Frame(0.5f);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameCountDownTest, AFrameThatOverrunsTheTimeSkipsTheStartWord) {
  countDown->Play([&] { done = true; });
  // Ordinary frames until the "1" has been animating for 0.7 s, then a long frame that ends the time
  // while that animation still runs: the callback comes as it ends, and no start word follows
  // (which would take 0.85 s more).
  while (countDown->GetRemainingTime() > 0.3f) Frame(1.0f / 60.0f);
  EXPECT_TRUE(countDown->IsTweening());
  Frame(1.0f / 3.0f);
  EXPECT_FALSE(countDown->IsStarted());
  EXPECT_TRUE(done);
  EXPECT_FALSE(countDown->gameObject()->activeSelf());
}

TEST_F(GameCountDownTest, EffectAlphaIsCappedAtHalf) {
  countDown->Play([&] { done = true; });
  Frame(0.2f);
  Frame(0.2f);  // the entry animation has brought the text near full opacity
  const engine::ui::TextStyle style = text->CurrentStyle(1.0f);
  EXPECT_GT(text->color().a, 0.5f);
  EXPECT_LE(style.outlineColor.a, 0.5f);
  EXPECT_LE(style.shadowColor.a, 0.5f);
}

}  // namespace
}  // namespace tarvik
