#pragma once
// A headless scene with the device services' stand-ins answering at once: no load or answer
// delays, everything reset afterwards.
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace tarvik::test {

class ServicesFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::PlayerPrefs::SetDataDir(tempDir() / "data");
    engine::platform::ServiceSettings::Reset();
    auto& s = engine::platform::ServiceSettings::Current();
    s.adLoadSeconds = 0.0f;
    s.answerSeconds = 0.0f;
    s.videoSeconds = 2.0f;
    s.videoSkipAfter = 1.0f;
    s.interstitialSeconds = 1.0f;
    s.notificationDaemon = false;
    engine::platform::PlatformServices::Ensure(scene());
  }
  void TearDown() override {
    engine::platform::PlatformServices::ResetAll();
    engine::platform::ServiceSettings::Reset();
    TestWorld::TearDown();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetDataDir({});
  }
};

}  // namespace tarvik::test
