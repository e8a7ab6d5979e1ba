/*
 * Takes one snapshot of the environment and working folder, then brings them and the engine's own
 * global state back around each test. InstallStateReset fills the snapshot held by AtStart and
 * registers a StateReset listener with gtest; the listener calls the given function at both ends
 * of a test. ResetEngineState reads the same snapshot, so it leaves environment and folder alone
 * until InstallStateReset has run.
 */
#include "support/ProcessState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Locale.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Display.h"

extern char** environ;

namespace tarvik::test {
namespace {

struct Start {
  bool taken = false;
  std::map<std::string, std::string> environment;
  std::filesystem::path workingDir;
};

Start& AtStart() {
  static Start s;
  return s;
}

// Splits at the first '=', so "A=b=c" gives name "A" and value "b=c". An entry without '=' is
// skipped, and the first of two equal names wins.
std::map<std::string, std::string> CurrentEnvironment() {
  std::map<std::string, std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    std::string entry(*e);
    auto eq = entry.find('=');
    if (eq == std::string::npos) continue;
    env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return env;
}

// Two passes: the first drops names the snapshot lacks, the second writes back those missing or
// changed.
void RestoreEnvironment(const std::map<std::string, std::string>& wanted) {
  // Names are copied first: unsetenv changes environ under the walk.
  for (const auto& [name, value] : CurrentEnvironment()) {
    if (wanted.find(name) == wanted.end()) unsetenv(name.c_str());
  }
  for (const auto& [name, value] : wanted) {
    const char* now = std::getenv(name.c_str());
    if (now == nullptr || value != now) setenv(name.c_str(), value.c_str(), 1);
  }
}

class StateReset : public ::testing::EmptyTestEventListener {
 public:
  explicit StateReset(void (*reset)()) : reset_(reset) {}
  void OnTestStart(const ::testing::TestInfo&) override { reset_(); }
  void OnTestEnd(const ::testing::TestInfo&) override { reset_(); }

 private:
  void (*reset_)();
};

}  // namespace

void ResetEngineState() {
  const Start& start = AtStart();
  // Without a snapshot the wanted map is empty, and restoring it would unset every variable.
  if (start.taken) {
    RestoreEnvironment(start.environment);
    std::error_code ec;
    // If a test removed the folder it stood in, the query fails and yields an empty path, which
    // differs from the saved one and so still leads back.
    if (std::filesystem::current_path(ec) != start.workingDir) std::filesystem::current_path(start.workingDir, ec);
  }
  engine::audio::AudioDevice::ResetForTests();
  engine::audio::AudioClip::ResetForTests();
  engine::PlayerPrefs::SetDataDir({});
  // As a fresh process picks them: the variables first, the build's folders without them.
  const char* generated = std::getenv("TARVIK_GENERATED_ASSETS");
  const char* source = std::getenv("TARVIK_ASSETS");
  // Both variables are read after the environment is restored, so values set by a test don't reach
  // the roots.
  engine::Resources::SetRoots(generated ? generated : "", source ? source : "");
  engine::Locale::ClearOverrideLanguage();
  engine::NumberFormat::ResetForTests();
  engine::Device::ClearQuitRequest();
  engine::LocalClock::SetOverride(std::nullopt);
  engine::LocalClock::SetUtcOverride(std::nullopt);
  engine::ui::Display::Reset();
  engine::Headless::Set(false);
  engine::Input::ResetForTests();
  engine::Random::InitState(5489u);
  engine::platform::PlatformServices::ResetAll();
  engine::platform::AnalyticsSink::ResetForTests();
  engine::platform::ServiceSettings::Reset();
  engine::Log::SetEcho(true);
  engine::Log::SetEchoLevel(engine::LogLevel::Info);
}

// Meant to be called once, before the tests run: another call would replace the snapshot and add a
// second listener. gtest owns the appended listener and deletes it.
void InstallStateReset(void (*reset)()) {
  Start& start = AtStart();
  start.environment = CurrentEnvironment();
  std::error_code ec;
  start.workingDir = std::filesystem::current_path(ec);
  start.taken = true;
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset(reset));
}

}  // namespace tarvik::test
