/*
 * Checks the reminders that the game schedules when it goes to the background and removes when it
 * returns. The fixture fakes the local clock, so a test leaves at a fixed hour, moves the clock to
 * the hour a reminder is due and runs a frame to have it delivered. Entries are read from
 * NotificationService, whose schedule outlasts a reset because it is kept on disk. For the desktop
 * pop-up a helper starts a private message bus and a small daemon, and the test reads what that
 * daemon logged.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/ServicesFixture.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NotificationService.h"
#include "persistence/LocalizationManager.h"
#include "persistence/TarvikUtils.h"
#include "services/NotificationController.h"
#include "services/NotificationManager.h"

namespace tarvik::test {
namespace {

using engine::LocalClock;
using engine::platform::NotificationService;

// Whole local hours as ticks, the unit that both the clock override and the fire times use.
int64_t At(int year, int month, int day, int hour) { return DateTime{year, month, day, hour, 0, 0, 0}.Ticks(); }

class NotificationsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The expected titles are English, so the language is fixed before the localization component
    // is created.
    engine::Locale::SetOverrideLanguage("English");
    Create("Localization")->AddComponent<LocalizationManager>();
    manager = Create("NotificationManager")->AddComponent<NotificationManager>();
    // The callback clears old reminders, as at a game start, and counts its calls for the test of
    // a second Init.
    NotificationController::Init([this] {
      ++initCalls;
      NotificationController::RemoveAllNotifications();
    });
  }
  void TearDown() override {
    // The clock and language overrides are static and would carry over into later tests.
    LocalClock::SetOverride(std::nullopt);
    engine::Locale::ClearOverrideLanguage();
    ServicesFixture::TearDown();
  }
  // What the game does when the app goes to the background, and when it comes back.
  void Leave(int64_t now) {
    // The clock is set first, because the three fire times are worked out from the current local
    // time.
    LocalClock::SetOverride(now);
    scene().ApplicationPause(true);
    NotificationController::ScheduleRetentionNotification();
    NotificationController::ScheduleDayAfterNotification();
    NotificationController::ScheduleWeekAfterNotification();
  }
  void Return() {
    scene().ApplicationPause(false);
    NotificationController::RemoveAllNotifications();
  }

  NotificationManager* manager = nullptr;
  int initCalls = 0;
};

TEST_F(NotificationsTest, LeavingSchedulesThreeRemindersAndReturningRemovesThem) {
  Leave(At(2026, 12, 24, 19));
  // Scheduling again replaces the entry with the same id. The expected times are 3 hours, 1 day
  // and 7 days after this second departure at 20:00, not after the one at 19:00.
  Leave(At(2026, 12, 24, 20));  // a second time: still three, timed from now
  auto entries = NotificationService::Entries();
  ASSERT_EQ(entries.size(), 3u);
  const std::tuple<int, int64_t, const char*> expected[] = {
      {1, At(2026, 12, 24, 23), "Ready for takeoff?"},
      {2, At(2026, 12, 25, 20), "Missiles spotted!"},
      {3, At(2026, 12, 31, 20), "We miss you, pilot!"},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].id, std::get<0>(expected[i]));
    EXPECT_EQ(entries[i].notification.fireTime, std::get<1>(expected[i]));
    EXPECT_EQ(entries[i].notification.title, std::get<2>(expected[i]));
    EXPECT_EQ(entries[i].channelId, manager->androidChannelId);
    EXPECT_TRUE(manager->IsScheduled(std::get<0>(expected[i])));
  }

  // The schedule is the device's: it survives the game being closed.
  NotificationService::Reset();
  // Reset drops what the service holds in memory, so these three entries are read back from the
  // stored schedule.
  EXPECT_EQ(NotificationService::Entries().size(), 3u);

  Frame();
  Return();
  EXPECT_TRUE(NotificationService::Entries().empty());
  EXPECT_FALSE(manager->IsScheduled(1));
}

TEST_F(NotificationsTest, ReminderDueInTheBackgroundIsDeliveredQuietlyWithoutADaemon) {
  Leave(At(2026, 12, 24, 20));
  // Exactly the fire time of reminder 1: a reminder is due as soon as the clock reaches it, not
  // only once it has passed.
  LocalClock::SetOverride(At(2026, 12, 24, 23));
  Frame();
  EXPECT_TRUE(manager->IsDelivered(1));
  EXPECT_TRUE(manager->IsScheduled(2));
  // Running without a desktop daemon is normal and must not be logged as a problem.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error), 0u);
  Return();
  // Returning clears reminders already delivered as well as those still waiting.
  EXPECT_FALSE(manager->IsDelivered(1));
  EXPECT_TRUE(NotificationService::Entries().empty());
}

// A private session bus with a notification daemon of our own, for the desktop pop-up.
class NotificationDaemon {
 public:
  explicit NotificationDaemon(const std::filesystem::path& dir) : log_(dir / "daemon.log") {
    // The bus prints its address and then its process id, one per line. With --fork the started
    // command ends while the bus runs on, so pclose does not wait for the bus to finish.
    FILE* bus = popen("dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!bus) return;
    char address[512] = {0};
    char pid[64] = {0};
    const bool read = std::fgets(address, sizeof address, bus) && std::fgets(pid, sizeof pid, bus);
    pclose(bus);
    // An early return leaves ready_ false, which the test asserts on before it goes further.
    if (!read) return;
    busPid_ = std::atoi(pid);
    std::string a = address;
    // fgets keeps the line break, which must not become part of the address.
    a.erase(a.find_last_not_of("\n") + 1);
    // Set before the fork, so that this process and the daemon both find the private bus instead
    // of the desktop's own.
    setenv("DBUS_SESSION_BUS_ADDRESS", a.c_str(), 1);
    // The daemon program is expected next to the test binary, wherever that is run from.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fake_notification_daemon";
    daemonPid_ = fork();
    if (daemonPid_ == 0) {
      // The daemon reports on its standard output; pointing that at the log file is what lets Seen
      // read it.
      FILE* out = std::freopen(log_.c_str(), "w", stdout);
      (void)out;
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the exit handlers and buffers copied from the
      // test process.
      _exit(127);
    }
    ready_ = WaitFor("READY");
  }
  ~NotificationDaemon() {
    // The checks for a positive id matter: kill with -1 signals every process it may reach, and
    // with 0 the whole process group.
    if (daemonPid_ > 0) {
      kill(daemonPid_, SIGTERM);
      // The daemon is a direct child and has to be reaped; the bus detached itself, so it is only
      // signalled.
      waitpid(daemonPid_, nullptr, 0);
    }
    if (busPid_ > 0) kill(busPid_, SIGTERM);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  bool ready() const { return ready_; }
  bool Seen(const std::string& text) const {
    std::ifstream in(log_);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
  }
  bool WaitFor(const std::string& text) const {
    // Polls for up to 200 * 10 ms, about two seconds, then looks once more for text that came
    // during the last sleep.
    for (int i = 0; i < 200 && !Seen(text); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Seen(text);
  }

 private:
  std::filesystem::path log_;
  pid_t busPid_ = -1, daemonPid_ = -1;
  bool ready_ = false;
};

TEST_F(NotificationsTest, ReminderDueInTheBackgroundPopsUpOnTheDesktop) {
  // Checked before the helper is built, so a machine without the bus program skips the test
  // instead of failing it.
  if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0) GTEST_SKIP() << "no dbus-daemon";
  NotificationDaemon daemon(tempDir());
  ASSERT_TRUE(daemon.ready());
  engine::platform::ServiceSettings::Current().notificationDaemon = true;
  Leave(At(2026, 12, 24, 20));
  Frame();
  EXPECT_FALSE(daemon.Seen("NOTIFY"));  // nothing is due yet (showing is a synchronous call)
  LocalClock::SetOverride(At(2026, 12, 24, 23));
  Frame();
  // The daemon logs title and body joined by "|", so one search checks both.
  EXPECT_TRUE(daemon.WaitFor("NOTIFY Ready for takeoff?|The sky is waiting. Come back and beat your best score!"));
  auto entries = NotificationService::Entries();
  // Showing a reminder does not remove it; it is only marked, and the two that are not yet due
  // stay unmarked.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].shownOnDesktop);
  EXPECT_FALSE(entries[1].shownOnDesktop);
}

TEST_F(NotificationsTest, SecondInitDoesNothingAndDoesNotCallTheNewCallback) {
  EXPECT_EQ(initCalls, 1);
  bool called = false;
  // SetUp has already initialised the controller, so this is the second call.
  NotificationController::Init([&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(initCalls, 1);
}

TEST_F(NotificationsTest, DamagedScheduleFileIsReportedAndStartsEmpty) {
  NotificationService::Reset();
  std::filesystem::create_directories(engine::PlayerPrefs::DataDir());
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // Entries reads it. The reset above makes the service load the file again.
  std::ofstream(engine::PlayerPrefs::DataDir() / "notifications.json") << "{ not json";
  EXPECT_TRUE(NotificationService::Entries().empty());
  EXPECT_TRUE(log.Contains("is not a notification list"));
  Leave(At(2026, 12, 24, 20));
  // The damaged file does not block later use: leaving fills the empty list as usual.
  EXPECT_EQ(NotificationService::Entries().size(), 3u);
}

}  // namespace
}  // namespace tarvik::test
