/*
 * Set-up swaps the callbacks of the shared ScreenServices for lambdas that count into the fixture
 * or read its flags, then builds the screens. A test changes flags, sends keys or clicks, and
 * reads the counters and the visible screens afterwards. Flags are read when a screen asks, so a
 * change made halfway through a test counts from the next question on.
 */
#pragma once
// The game's screens in a headless scene, with the services they call scripted and counted.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "ui/ScreenServices.h"
#include "ui/TarvikScreens.h"

namespace tarvik::test {

class ScreensTest : public TestWorld {
 protected:
  // GoogleTest makes a new fixture object for each test, so the counts start at zero without a
  // reset.
  struct Calls {
    int playGame = 0, endRun = 0, onContinue = 0, gameOver = 0, revive = 0, videos = 0, interstitials = 0, reviews = 0, quit = 0;
  };

  void SetUp() override {
    TestWorld::SetUp();
    engine::ui::Display::Reset();
    // Callbacks go in before Build and the first Frame, so a screen that asks a service that early
    // already gets the scripted answer.
    ScreenServices::Reset();
    ScreenServices& s = ScreenServices::Get();
    s.playGame = [this] { ++calls.playGame; };
    s.endRun = [this] { ++calls.endRun; };
    s.onContinue = [this] { ++calls.onContinue; };
    s.onGamePlayComplete = [this](bool) { ++calls.gameOver; };
    s.onRevive = [this] { ++calls.revive; };
    s.isVideoAdReady = [this] { return videoReady; };
    // Answers inside the call: done runs before showVideoAd returns. A test that needs a late
    // answer puts its own callback here.
    s.showVideoAd = [this](std::function<void(bool)> done) {
      ++calls.videos;
      done(videoRewards);
    };
    s.isInterstitialReady = [this] { return interstitialReady; };
    // Nothing is answered here; both callbacks wait for OpenInterstitial and CloseInterstitial,
    // and a second request replaces the first one's.
    s.showInterstitial = [this](std::function<void()> opened, std::function<void()> closed) {
      ++calls.interstitials;
      interstitialOpened = std::move(opened);
      interstitialClosed = std::move(closed);
    };
    s.interstitialDraw = [this] { return draw; };
    s.isSocialSupported = [this] { return socialSupported; };
    s.quit = [this] { ++calls.quit; };
    TarvikScreens::Build(scene());
    Frame();
  }
  void TearDown() override {
    // The lambdas hold this fixture's pointer, so they must go before the fixture does.
    ScreenServices::Reset();
    TestWorld::TearDown();
  }

  static Com::Quenlow::UI::UIScreen* Screen(const std::string& name) {
    return Com::Quenlow::UI::UIManager::GetScreenByName(name);
  }
  template <class T>
  static T* ScreenAs(const std::string& name) {
    // Null both when no screen has the name and when the screen is not a T.
    return dynamic_cast<T*>(Screen(name));
  }
  static bool Visible(const std::string& name) {
    auto* s = Screen(name);
    return s && s->IsVisible();
  }
  std::vector<std::string> VisibleScreens() const {
    std::vector<std::string> out;
    int count = 0;
    const char* const* names = TarvikScreens::Names(&count);
    for (int i = 0; i < count; ++i) {
      if (Visible(names[i])) out.emplace_back(names[i]);
    }
    return out;
  }
  // The shown interstitial opens or closes, as the ad network reports it.
  void OpenInterstitial() {
    // The member is emptied before the call, so a second call does nothing, and a callback that
    // asks for another interstitial does not have its new callbacks wiped.
    if (auto f = std::exchange(interstitialOpened, nullptr)) f();
  }
  void CloseInterstitial() {
    if (auto f = std::exchange(interstitialClosed, nullptr)) f();
  }
  // Press and release each get a frame, so the same key sent twice counts as two presses.
  void PressKey(engine::KeyCode key) {
    engine::Input::PressKey(key);
    Frame();
    engine::Input::ReleaseKey(key);
    Frame();
  }
  void Click(engine::ui::Button* button) {
    // A failed ASSERT here leaves only Click; the test that called it runs on.
    ASSERT_NE(button, nullptr);
    engine::ui::Rect r = button->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
    const engine::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::PointerDown(1, p);
    Frame();
    engine::Input::PointerUp(1, p);
    Frame();
  }

  Calls calls;
  bool videoReady = false;
  bool videoRewards = true;
  bool interstitialReady = false;
  bool socialSupported = false;
  float draw = 100.0f;
  std::function<void()> interstitialOpened, interstitialClosed;
};

}  // namespace tarvik::test
