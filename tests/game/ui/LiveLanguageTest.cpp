#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DailyGallery.h"
#include "ui/LeaderboardGallery.h"
#include "ui/ScreenGallery.h"
#include "ui/TarvikScreens.h"
#include "ui/UserSettings.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;

// A visible text as the player sees it: its words, the language whose fonts draw them, and where
// its box sits.
struct Seen {
  std::string text, language;
  float x = 0, y = 0;
};

// One screen and one language per world, so that no text is left from an earlier show.
class LiveLanguageTest : public ScreensTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, const char*>> {
 protected:
  void SetUp() override {
    socialSupported = true;
    videoReady = true;
    ScreensTest::SetUp();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::Locale::ClearOverrideLanguage();
  }

  static std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t && t->parent(); t = t->parent()) {
      path = t->gameObject()->name() + "#" + std::to_string(t->GetSiblingIndex()) + (path.empty() ? "" : "/") + path;
    }
    return path;
  }
  static std::map<std::string, Seen> VisibleTexts() {
    std::vector<engine::ui::Text*> texts;
    UIManager::GetMainCanvas()->gameObject()->GetComponentsInChildren<engine::ui::Text>(texts);
    std::map<std::string, Seen> out;
    for (engine::ui::Text* t : texts) {
      if (!t->isActiveAndEnabled() || t->text().empty()) continue;
      const engine::ui::Rect r = t->rectTransform()->canvasRect();
      out[PathOf(t->transform())] = {t->text(), t->language(), r.x + r.width / 2, r.y + r.height / 2};
    }
    return out;
  }
  // The screen as a player who changes the language on it sees it, and as one who had `language`
  // from the start sees it: the same timeline, only the language at the first show differs.
  std::map<std::string, Seen> Shown(const std::string& name, const std::string& first, const std::string& language) {
    for (Com::Quenlow::UI::UIScreen* s : UIManager::GetInstance()->GetActiveScreens()) UIManager::Hide(s->gameObject()->name());
    Advance(1.0);
    // The game-over screen pays its sample score at each first show: start both from one balance.
    WalletManager::RemoveSoftCurrency(WalletManager::GetSoftCurrency());
    EXPECT_TRUE(UserSettings::SetLanguage(first));
    EXPECT_TRUE(ScreenGallery::Show(name));
    Advance(2.0);
    EXPECT_TRUE(UserSettings::SetLanguage(language));
    Advance(2.0);
    return VisibleTexts();
  }
};

std::vector<std::string> GalleryNames() {
  std::vector<std::string> names;
  int count = 0;
  const char* const* screens = TarvikScreens::Names(&count);
  for (int i = 0; i < count; ++i) names.emplace_back(screens[i]);
  const char* const* boards = LeaderboardGallery::Names(&count);
  for (int i = 1; i < count; ++i) names.emplace_back(boards[i]);
  const char* const* daily = DailyGallery::Names(&count);
  for (int i = 0; i < count; ++i) names.emplace_back(daily[i]);
  for (const char* view : {ScreenGallery::GOALS_PANEL, ScreenGallery::GOAL_COMPLETE, ScreenGallery::GAME_OVER_GOALS}) {
    names.emplace_back(view);
  }
  return names;
}

// Every text on every screen follows a change of language made while it shows: the same words,
// fonts and places as on the screen shown in that language from the start (right to left
// mirrored, numbers in the language's digits), and no text of the old language left over.
TEST_P(LiveLanguageTest, AfterALiveChangeTheScreenIsAsShownInThatLanguage) {
  const auto& [name, language] = GetParam();
  // One moment for both showings: the daily entry counts down the seconds to the next day, and a
  // second ticking over between them is not a fault of the language change.
  engine::LocalClock::SetUtcOverride(engine::LocalClock::UtcNowTicks());
  const std::map<std::string, Seen> fresh = Shown(name, language, language);
  const std::map<std::string, Seen> live = Shown(name, "English", language);
  engine::LocalClock::SetUtcOverride(std::nullopt);
  EXPECT_FALSE(fresh.empty());
  for (const auto& [path, seen] : fresh) {
    auto it = live.find(path);
    if (it == live.end()) {
      ADD_FAILURE() << path << " \"" << seen.text << "\" does not show after the change";
      continue;
    }
    EXPECT_EQ(it->second.text, seen.text) << path;
    EXPECT_EQ(it->second.language, seen.language) << path << " \"" << seen.text << "\"";
    EXPECT_NEAR(it->second.x, seen.x, 2.0f) << path << " \"" << seen.text << "\"";
    EXPECT_NEAR(it->second.y, seen.y, 2.0f) << path << " \"" << seen.text << "\"";
  }
  for (const auto& [path, seen] : live) {
    if (!fresh.count(path)) ADD_FAILURE() << path << " \"" << seen.text << "\" is left over from English";
  }
  // Every number the game writes (a score, a count, "x3", "2 / 15") is in the language's
  // digits (Arabic-Indic in Arabic), as the counters beside it are. Sentences of the translations
  // and players' names keep what they were written with.
  if (std::string(language) == "Arabic") {
    for (const auto& [path, seen] : fresh) {
      // A number: nothing but digits, signs, separators and the "x" of an amount. Times ("0:27")
      // keep a clock's digits, which stay legible at the HUD's size.
      const bool number = seen.text.find_first_not_of("0123456789 +-.,/x") == std::string::npos;
      if (!number || path.find("Name#") != std::string::npos) continue;
      EXPECT_EQ(seen.text.find_first_of("0123456789"), std::string::npos) << path << " \"" << seen.text << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveLanguageTest,
                         ::testing::Combine(::testing::ValuesIn(GalleryNames()), ::testing::Values("Arabic", "Japanese")),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tarvik::test
