/*
 * Checks when the game may ask for a rating and what an ask leaves behind. RateManager keeps run
 * count, first-play date, last ask and the rated flag in PlayerPrefs, so tests write those keys
 * directly and read the decision back under a fixed clock. The review card answers through an
 * observer some frames later, while the popup and the fallback mark the game as rated and open the
 * store page. The page opening is caught by a replaced handler or by a fake link opener on the
 * search path.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/ServicesFixture.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/ReviewService.h"
#include "persistence/TarvikUtils.h"
#include "UIManagement/UIManager.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Canvas.h"
#include "persistence/LocalizationManager.h"
#include "services/RateManager.h"
#include "services/RatingPopup.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::Rating::IReviewObserver;
using Com::Quenlow::Rating::RateManager;
using engine::LocalClock;
using engine::PlayerPrefs;
using engine::platform::ReviewService;
using engine::platform::ServiceSettings;

// One hour in clock ticks, the unit in which the dates are stored.
constexpr int64_t kHour = LocalClock::kTicksPerSecond * 3600;
const int64_t kNow = DateTime{2026, 12, 24, 12, 0, 0, 0}.Ticks();

// Keeps the answers in order, so a repeated one or a wrong one is visible.
struct ReviewWatcher : IReviewObserver {
  std::vector<std::string> answers;
  void OnReviewComplete() override { answers.push_back("complete"); }
  void OnReviewFail() override { answers.push_back("fail"); }
};

class ReviewPromptsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The clock is fixed before the manager exists, so dates it takes from the clock are exact and
    // can be compared for equality.
    LocalClock::SetOverride(kNow);
    engine::Locale::SetOverrideLanguage("English");
    rate = Create("RateManager")->AddComponent<RateManager>();
  }
  void TearDown() override {
    LocalClock::SetOverride(std::nullopt);
    engine::Locale::ClearOverrideLanguage();
    ServicesFixture::TearDown();
  }
  // Stores a moment the given number of hours before kNow, as tick text like the manager's own
  // dates. Fractions work: 0.5 is half an hour.
  void Ago(const char* key, double hours) {
    PlayerPrefs::SetString(key, TarvikUtils::TicksToText(kNow - static_cast<int64_t>(hours * kHour)));
  }
  RateManager* rate = nullptr;
};

TEST_F(ReviewPromptsTest, ReadinessFollowsRunsDaysAndThePreviousAsk) {
  struct Case {
    const char* name;
    int runs;
    const char* firstPlay;  // hours ago as text, or any text
    const char* askedAgo;   // none: never asked
    bool rated;
    bool ready;
  };
  // The rows sit on both sides of each limit. Five runs need about a day since the first one (23 h
  // is too early, 25 h is enough), ten runs need no such wait, and four are too few. After an ask,
  // 47 h is too soon and 48 h is enough; a rated game is never ready.
  const Case cases[] = {
      {"4 runs, weeks of play", 4, "1000", nullptr, false, false},
      {"5 runs, first run 23 h ago", 5, "23", nullptr, false, false},
      {"5 runs, first run 25 h ago", 5, "25", nullptr, false, true},
      {"10 runs within the first hour", 10, "0.5", nullptr, false, true},
      {"asked 1 day 23 h ago", 12, "1000", "47", false, false},
      {"asked 2 days ago", 12, "1000", "48", false, true},
      {"rated", 50, "1000", "1000", true, false},
      {"first-play date that is no tick count counts as now", 5, "yesterday", nullptr, false, false},
      {"ask date that is no tick count counts as the earliest", 5, "1", "x", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one store, so a key left by an earlier row would change the result of the
    // next.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(RateManager::RATE_PLAY_COUNT_KEY, c.runs);
    char* end = nullptr;
    const double firstHours = std::strtod(c.firstPlay, &end);
    // strtod leaves end at the terminator only if the whole text was a number. "yesterday" and "x"
    // fail that check and are stored as they are, which makes the damaged dates of the last two
    // rows.
    if (*end == '\0') Ago(RateManager::FIRST_PLAY_DATE_KEY, firstHours);
    else PlayerPrefs::SetString(RateManager::FIRST_PLAY_DATE_KEY, c.firstPlay);
    // Without an ask neither key is written, as on a device where the player was never asked.
    if (c.askedAgo) {
      PlayerPrefs::SetInt(RateManager::ALREADY_ASKED_KEY, 1);
      const double askedHours = std::strtod(c.askedAgo, &end);
      if (*end == '\0') Ago(RateManager::REVIEW_ASK_DATE_KEY, askedHours);
      else PlayerPrefs::SetString(RateManager::REVIEW_ASK_DATE_KEY, c.askedAgo);
    }
    if (c.rated) PlayerPrefs::SetInt(RateManager::GAME_RATED_KEY, 1);
    // The last row is ready with 5 runs and a first play only 1 h ago, while 23 h is too early for
    // a player not yet asked: after an ask it is the time since the ask that counts.
    EXPECT_EQ(rate->IsReadyToRate(), c.ready);
  }
}

TEST_F(ReviewPromptsTest, FirstRunStoresTheFirstPlayDateAndCounts) {
  EXPECT_FALSE(rate->HasFirstPlayDate());
  rate->IncreasePlayCountToRate();
  EXPECT_EQ(PlayerPrefs::GetString(RateManager::FIRST_PLAY_DATE_KEY), TarvikUtils::TicksToText(kNow));
  // An hour later the second run must raise the count but leave the first-play date alone;
  // overwriting it would restart the waiting time with every run.
  LocalClock::SetOverride(kNow + kHour);
  rate->IncreasePlayCountToRate();
  EXPECT_EQ(rate->GetRatePlayCount(), 2);
  EXPECT_EQ(rate->GetFirstPlayDate(), kNow);
}

TEST_F(ReviewPromptsTest, RatingCardRunsTheFlowAndRecordsTheAsk) {
  ReviewWatcher screen;
  // The card appears only after some frames, hence the wait before it is looked for.
  rate->RequestReview(&screen, true);
  Advance(0.1);
  ASSERT_TRUE(ReviewService::IsCardShowing());
  ASSERT_NE(scene().Find("RatingCard"), nullptr);
  ReviewService::PressSubmit();  // nothing picked yet: the card stays
  EXPECT_TRUE(ReviewService::IsCardShowing());
  ReviewService::PressStar(4);
  ReviewService::PressSubmit();
  Advance(0.1);
  // Exactly one answer: the early submit without a star must not have reported anything.
  EXPECT_EQ(screen.answers, std::vector<std::string>{"complete"});
  EXPECT_EQ(ReviewService::LastSubmittedStars(), 4);
  EXPECT_TRUE(rate->HasAlreadyAsked());
  // The ask is dated with the faked clock, and the two-day pause before the next one is counted
  // from here.
  EXPECT_EQ(rate->GetLastRateAskDate(), kNow);
}

TEST_F(ReviewPromptsTest, FailedRequestRecordsTheAskOnlyWithTheFallbackEnabled) {
  // Makes the request fail before any card is shown, so the player has not really been asked.
  ServiceSettings::Current().reviewAvailable = false;
  // The order matters: the asked flag is stored and not cleared between rounds, so running the
  // fallback round first would make the other one fail.
  for (bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "fallback" : "no fallback");
    ReviewWatcher screen;
    rate->RequestReview(&screen, fallback);
    Advance(0.1);
    EXPECT_EQ(screen.answers, std::vector<std::string>{"fail"});
    EXPECT_FALSE(ReviewService::IsCardShowing());
    // Without the fallback the player saw nothing, so the failed attempt must not use up an ask.
    EXPECT_EQ(rate->HasAlreadyAsked(), fallback);
  }
}

TEST_F(ReviewPromptsTest, RatePopupShowsItsTextsAndItsButtonsCloseIt) {
  Create("Localization")->AddComponent<LocalizationManager>();
  scene().BeginBuild();
  // The popup is built under a canvas and UIManager added to that canvas, after which Show finds
  // the popup by its name, "RatePopup".
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene(), "UICanvas");
  auto* popup = Com::Quenlow::Rating::RatingPopup::Create(canvas->transform());
  canvas->gameObject()->AddComponent<Com::Quenlow::UI::UIManager>();
  scene().EndBuild(canvas->gameObject());
  // Records the store page instead of opening it.
  struct StorePage : Com::Quenlow::Rating::IReviewHandler {
    // Points at a counter in the test, because the handler is handed over to the manager and
    // cannot be asked afterwards.
    int* opened;
    explicit StorePage(int* o) : opened(o) {}
    void RequestReview(IReviewObserver*, bool) override {}
    void RequestReviewFallback() override { ++*opened; }
    bool IsFallbackEnabled() override { return true; }
  };
  int opened = 0;
  rate->SetReviewHandler(std::make_unique<StorePage>(&opened));

  Com::Quenlow::UI::UIManager::Show("RatePopup");
  ASSERT_TRUE(popup->IsVisible());
  EXPECT_EQ(popup->titleText->text(), "ENJOYING TARVIK?");
  EXPECT_EQ(popup->reviewButtonText->text(), "RATE NOW");
  popup->OnCloseButtonClick();
  EXPECT_FALSE(popup->IsVisible());
  // Closing is not a refusal for good: the game stays unrated, so it can ask again.
  EXPECT_FALSE(rate->IsRated());

  Com::Quenlow::UI::UIManager::Show("RatePopup");
  // Shown a second time, since the close button has hidden it. This button has three effects: it
  // closes the popup, marks the game as rated and calls the handler's fallback once.
  popup->OnRateButtonClick();
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_TRUE(rate->IsRated());
  EXPECT_EQ(opened, 1);
}

TEST_F(ReviewPromptsTest, RateButtonNeverAsksAgainAndOpensTheStorePage) {
  // A stand-in for the desktop's link opener, recording what it was asked to open.
  const auto bin = tempDir() / "bin";
  std::filesystem::create_directories(bin);
  const auto record = tempDir() / "opened.txt";
  {
    // The inner block closes the script before it is used; a file still open for writing cannot be
    // executed on Linux.
    std::ofstream script(bin / "xdg-open");
    // The script writes its first argument, the address to open, into the record file.
    script << "#!/bin/sh\necho \"$1\" > '" << record.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Placed in front, so the lookup finds the fake opener before a real one.
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

  PlayerPrefs::SetInt(RateManager::RATE_PLAY_COUNT_KEY, 10);
  // Ready beforehand through ten runs, so the later "not ready" can only come from the rated flag.
  ASSERT_TRUE(rate->IsReadyToRate());
  rate->RequestReviewFallback();
  EXPECT_TRUE(rate->IsRated());
  EXPECT_FALSE(rate->IsReadyToRate());

  std::string opened;
  // The opener writes its file independently of this code, so the file is polled for up to 100 *
  // 20 ms, about two seconds, until it holds a line.
  for (int i = 0; i < 100 && opened.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(record);
    std::getline(in, opened);
  }
  // Restored before the final check, so a mismatch does not leave the changed path to later tests.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=com.quenlow.tarvik");
}

}  // namespace
}  // namespace tarvik::test
