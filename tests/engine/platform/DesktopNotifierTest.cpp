#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/platform/DesktopNotifier.h"

namespace tarvik::test {
namespace {

// No notification daemon to talk to: nothing is shown, and it is not an error.
TEST(DesktopNotifierTest, WithoutADaemonNothingIsShownAndNothingFails) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvik-bus", 1);
  unsetenv("DISPLAY");
  engine::LogCapture log;
  EXPECT_FALSE(engine::platform::DesktopNotifier::Show("Ready for takeoff?", "The sky is waiting.", ""));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace tarvik::test
