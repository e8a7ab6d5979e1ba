/*
 * Checks pausing, the local time scale and the play timer together, on one object that carries the
 * update, game and time managers. Pausing goes through the static PauseManager, which tells the
 * current game mode first and then the observers in the order they were added. Small recorders
 * keep each notification, so the tests can compare whole histories rather than only the last
 * state. The timer gets its frames from the UpdateManager and so stands still during a pause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PauseManager.h"
#include "core/TimeManager.h"
#include "core/Timer.h"
#include "core/UpdateManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "modes/SurvivalGameMode.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

// Shares its journal with the mode and the other observers, which makes the order between them
// visible.
struct StateObserver : IGameStateObserver {
  StateObserver(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
  void OnPause() override { journal.push_back("pause " + name); }
  void OnUnpause() override { journal.push_back("unpause " + name); }
  std::string name;
  std::vector<std::string>& journal;
};

// Keeps one entry per notification, so a repeated scale shows up as a repeated value.
struct Scaled : ITimeControlled {
  void OnTimeScaleChange(float s) override { scales.push_back(s); }
  std::vector<float> scales;
};

struct TimerText : ITimerObserver {
  void OnTimerChange(const std::string& t) override { texts.push_back(t); }
  std::vector<std::string> texts;
};

// The current mode hears pause and unpause before the observers.
class JournalMode : public SurvivalGameMode {
 public:
  // Inside the initializer's parentheses, journal is the parameter, so the member refers to the
  // caller's vector. The overrides only record and do not call the SurvivalGameMode versions.
  explicit JournalMode(std::vector<std::string>& journal) : journal(journal) {}
  void OnPause() override { journal.push_back("pause mode"); }
  void OnUnpause() override { journal.push_back("unpause mode"); }
  std::vector<std::string>& journal;
};

class CoreTimeTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject* managers = Create("Managers");
    updates = managers->AddComponent<UpdateManager>();
    game = managers->AddComponent<GameManager>();
    time = managers->AddComponent<TimeManager>();
    // The mode must be assigned before it is selected on the next line; only the current mode
    // hears pause and unpause.
    game->survivalGameMode = managers->AddComponent<JournalMode>(journal);
    game->SelectSurvivalGameMode();
  }
  UpdateManager* updates = nullptr;
  GameManager* game = nullptr;
  TimeManager* time = nullptr;
  std::vector<std::string> journal;
};

TEST_F(CoreTimeTest, PauseIsIgnoredWhileDisabledAndUnpauseAlwaysNotifies) {
  StateObserver a("a", journal), b("b", journal);
  game->AddGameStateObserver(&a);
  game->AddGameStateObserver(&b);
  // Adding a twice has no effect: it appears once in each journal below.
  game->AddGameStateObserver(&a);

  PauseManager::Pause();  // during a countdown pausing is disabled
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_TRUE(journal.empty());

  PauseManager::Unpause();  // not paused, still notifies
  EXPECT_EQ(journal, (std::vector<std::string>{"unpause mode", "unpause a", "unpause b"}));

  journal.clear();
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_EQ(journal, (std::vector<std::string>{"pause mode", "pause a", "pause b"}));

  journal.clear();
  game->RemoveGameStateObserver(&a);
  // The second removal finds nothing and must do no harm to b, which is still notified.
  game->RemoveGameStateObserver(&a);
  PauseManager::Unpause();
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_EQ(journal, (std::vector<std::string>{"unpause mode", "unpause b"}));
}

TEST_F(CoreTimeTest, TimeControlledObjectsFollowTheLocalScale) {
  Scaled early, late;
  // An object is told the current scale as soon as it is added, which gives early its first 1.0.
  time->AddTimeControlledObject(&early);
  time->SetSlowMotion();
  time->AddTimeControlledObject(&late);  // created during slow motion: slow at once
  time->AddTimeControlledObject(&late);
  // Setting slow motion again notifies again, hence two 0.65 entries in a row for early. For late,
  // the first 0.65 comes from being added and the second from this call; its duplicate add gave
  // none.
  time->SetSlowMotion();
  time->SetDefaultScale();
  EXPECT_EQ(early.scales, (std::vector<float>{1.0f, 0.65f, 0.65f, 1.0f}));
  EXPECT_EQ(late.scales, (std::vector<float>{0.65f, 0.65f, 1.0f}));
  time->RemoveTimeControlledObject(&early);
  // After its removal early hears nothing more, so its history stays at four entries.
  time->SetSlowMotion();
  EXPECT_EQ(early.scales.size(), 4u);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // the engine's scale is never touched
}

TEST_F(CoreTimeTest, KeysSwitchTheScaleEvenWhilePaused) {
  Scaled missile;
  time->AddTimeControlledObject(&missile);
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  engine::Input::PressKey(engine::KeyCode::Space);
  Frame();
  EXPECT_FLOAT_EQ(time->GetTimeScale(), 0.65f);
  // Space is let go first so that pressing it again counts as a new key press in the same frame as
  // Return. The history then gains a single 1.0, with no 0.65 beside it.
  engine::Input::ReleaseKey(engine::KeyCode::Space);
  engine::Input::PressKey(engine::KeyCode::Return);
  engine::Input::PressKey(engine::KeyCode::Space);  // Return wins
  Frame();
  EXPECT_FLOAT_EQ(time->GetTimeScale(), 1.0f);
  EXPECT_EQ(missile.scales, (std::vector<float>{1.0f, 0.65f, 1.0f}));
}

// Seconds are cut off, not rounded: 59.999 gives 0:59 and never 0:60. Minutes do not roll over
// into hours, so 3725 seconds are 62 minutes and 5 seconds, shown as 62:05.
TEST(TimerFormatTest, MinutesColonTwoDigitSeconds) {
  const std::vector<std::pair<float, std::string>> cases = {
      {0.0f, "0:00"}, {9.99f, "0:09"}, {59.999f, "0:59"}, {60.0f, "1:00"}, {75.4f, "1:15"}, {600.0f, "10:00"}, {3725.0f, "62:05"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Timer::Format(seconds), text) << seconds;
}

TEST_F(CoreTimeTest, TimerCountsScaledFrameTimeOnlyWhileResumedAndUnpaused) {
  Timer timer;
  TimerText panel;
  timer.AddTimerObserver(&panel);
  // A new timer is not running, so this second is not counted.
  Advance(1.0);
  EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);

  timer.Resume();
  // About 754 steps of 0.1 are added up as floats, so the total is compared with a small
  // tolerance.
  Advance(75.4, 0.1f);
  EXPECT_NEAR(timer.GetElapsedTime(), 75.4f, 1e-3f);
  EXPECT_EQ(panel.texts.back(), "1:15");

  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  Advance(5.0);
  EXPECT_NEAR(timer.GetElapsedTime(), 75.4f, 1e-3f);
  PauseManager::Unpause();

  // The timer's own pause stops it although the game is running again.
  timer.Pause();
  Advance(1.0);
  EXPECT_NEAR(timer.GetElapsedTime(), 75.4f, 1e-3f);

  // Restart also takes the timer off the update list, so it has to be resumed before it counts
  // from zero.
  timer.Restart();
  EXPECT_FALSE(updates->ContainsUpdatable(&timer));
  timer.Resume();
  // Cleared after Resume, so that only the text sent by the next frame is compared.
  panel.texts.clear();
  Frame(0.02f);
  EXPECT_EQ(panel.texts, (std::vector<std::string>{"0:00"}));
  EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.02f);
}

TEST_F(CoreTimeTest, DestroyedTimerLeavesTheUpdateManager) {
  {
    // The inner block ends the timer's life while it is still registered. Its destructor must
    // remove it, or the frame below would call an object that no longer exists.
    Timer timer;
    timer.Resume();
    EXPECT_TRUE(updates->ContainsUpdatable(&timer));
  }
  EXPECT_EQ(updates->UpdatableCount(), 0u);
  Frame();
}

}  // namespace
}  // namespace tarvik
