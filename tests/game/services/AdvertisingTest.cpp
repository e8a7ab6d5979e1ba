/*
 * Runs ADManager against HouseAdNetwork, a network whose buttons and overlay the tests control
 * directly. Its events are raised on an SDK thread and reach observers only when the main loop
 * runs a frame, so most steps flush that thread first and then run one. Observers are registered
 * as plain pointers to local objects, and each has to be unregistered before it goes out of scope.
 * Tests that need other ad behaviour reset ADManager, change ServiceSettings and start again,
 * because the first ads load at start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/ServicesFixture.h"
#include "engine/platform/HouseAdNetwork.h"
#include "services/ADManager.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Text.h"

namespace tarvik::test {
namespace {

using engine::platform::AdOverlayKind;
using engine::platform::HouseAdNetwork;
using engine::platform::ServiceSettings;

// Records each result with the thread it arrived on. By default it unregisters itself inside the
// callback, so the code that notifies observers must cope with its list changing meanwhile.
struct VideoWatcher : IVideoAdvertisementObserver {
  std::vector<bool> results;
  std::vector<std::thread::id> threads;
  // Points to a list shared by several watchers, which shows the order they were told in; null
  // when the order is of no interest.
  std::vector<std::string>* order = nullptr;
  std::string name;
  bool removeSelf = true;
  void OnVideoComplete(bool rewarded) override {
    results.push_back(rewarded);
    threads.push_back(std::this_thread::get_id());
    if (order) order->push_back(name);
    if (removeSelf) ADManager::RemoveVideoAdObserver(this);
  }
};

// Looks at the interstitial handler from inside the close callback. Read later, the same values
// could not tell whether the replacement was made before or after observers were told.
struct InterstitialWatcher : IInterstitialAdvertisementObserver {
  std::vector<std::string> events;
  bool replacementReadyWhenClosed = false;
  int createdWhenClosed = 0;
  void OnInterstitialOpened() override { events.push_back("opened"); }
  void OnInterstitialClosed() override {
    events.push_back("closed");
    auto& h = ADManager::GetAdMobAdvertisementHandler()->GetInterstitialHandler();
    replacementReadyWhenClosed = h.HasInterstitialAd();
    createdWhenClosed = h.CreatedCount();
  }
  void OnInterstitialLeavingApplication() override { events.push_back("leaving"); }
};

class AdvertisingTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    Start();
  }
  void TearDown() override {
    // ADManager's state is static, so it is cleared before the base fixture is taken down.
    ADManager::ResetForTests();
    ServicesFixture::TearDown();
  }
  // Settling here lets the first loads answer, so a test can expect ads to be ready at once. It is
  // called again after ResetForTests to load under changed settings.
  void Start() {
    Create("ADManager")->AddComponent<ADManager>();
    Settle();
  }
  // Lets the SDK thread answer, then runs the frame that delivers.
  void Settle() {
    // The flush has to come first: a frame run before the SDK thread has answered would find
    // nothing to deliver.
    HouseAdNetwork::Flush();
    Frame();
  }
  // Plays the shown video to its end, then presses skip or close.
  void PlayVideo(bool skip) {
    // The caller must have run a frame after ShowVideoAd, or the overlay is not up yet. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(HouseAdNetwork::Overlay(), AdOverlayKind::RewardedVideo);
    // By 1.1 the video can be skipped but has not finished; by 2.1 it has ended and offers close
    // instead. Time advances in steps of 0.05, so the overlay is updated many times on the way.
    const float watch = skip ? 1.1f : 2.1f;
    Advance(watch, 0.05f);
    if (skip) {
      ASSERT_TRUE(HouseAdNetwork::CanSkip());
      HouseAdNetwork::PressSkip();
    } else {
      ASSERT_TRUE(HouseAdNetwork::CanClose());
      ASSERT_FALSE(HouseAdNetwork::CanSkip());
      HouseAdNetwork::PressClose();
    }
  }
};

TEST_F(AdvertisingTest, VideoResultReachesObserversOnTheNextMainLoopFrame) {
  // The second pass also needs a fresh video, which the Settle at the end of the first provides.
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    ASSERT_TRUE(ADManager::IsVideoAdReady());
    VideoWatcher watcher;
    ADManager::RegisterVideoAdObserver(&watcher);
    ADManager::ShowVideoAd();
    Frame();
    PlayVideo(skip);
    HouseAdNetwork::Flush();  // the SDK raised "closed" on its own thread...
    EXPECT_TRUE(watcher.results.empty());
    Frame();  // ...and the main loop delivers it
    // Exactly one result: true for the watched video and false for the skipped one.
    ASSERT_EQ(watcher.results, std::vector<bool>{!skip});
    EXPECT_EQ(watcher.threads.front(), std::this_thread::get_id());
    EXPECT_EQ(HouseAdNetwork::Overlay(), AdOverlayKind::None);
    Settle();  // the next video loads after the close
  }
}

// No waiting on the SDK thread here: the main loop just keeps running frames, as the game does,
// and picks the result up from the flags the SDK thread raised.
TEST_F(AdvertisingTest, MainLoopPicksUpTheSdkThreadsResultWhileItRuns) {
  VideoWatcher watcher;
  ADManager::RegisterVideoAdObserver(&watcher);
  ADManager::ShowVideoAd();
  Frame();
  PlayVideo(false);
  // Bounded to 2000 frames with a sleep of at least a millisecond each, so a lost result ends in a
  // failure after a few seconds and not in an endless loop.
  for (int i = 0; i < 2000 && watcher.results.empty(); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(watcher.results, std::vector<bool>{true});
  EXPECT_EQ(watcher.threads.front(), std::this_thread::get_id());
}

TEST_F(AdvertisingTest, VideoObserversAreToldLastRegisteredFirstEvenWhenTheyRemoveThemselves) {
  std::vector<std::string> order;
  VideoWatcher a, b, c;
  for (auto [w, n] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}}) {
    w->order = &order;
    w->name = n;
  }
  // Mixes both kinds: `c` stays registered while `b` and `a` remove themselves during the same
  // round. Skipping or repeating an observer would show in the order below.
  c.removeSelf = false;
  ADManager::RegisterVideoAdObserver(&a);
  ADManager::RegisterVideoAdObserver(&b);
  ADManager::RegisterVideoAdObserver(&b);  // kept once
  ADManager::RegisterVideoAdObserver(&c);
  ADManager::ShowVideoAd();
  Frame();
  PlayVideo(false);
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(b.results.size(), 1u);
  // This watcher did not remove itself and is about to go out of scope, so it must be unregistered
  // by hand.
  ADManager::RemoveVideoAdObserver(&c);
}

// A video that cannot be shown must not leave its caller waiting, nor leave it registered to hear
// the next screen's video.
TEST_F(AdvertisingTest, VideoThatCannotBeShownEndsUnrewardedAndDropsItsObserver) {
  const std::pair<ServiceSettings::Video, const char*> cases[] = {
      {ServiceSettings::Video::None, "no video ready"},
      {ServiceSettings::Video::FailsToShow, "fails to show"},
      {ServiceSettings::Video::Expires, "expired"},
  };
  for (auto [video, name] : cases) {
    SCOPED_TRACE(name);
    // Drops the ads loaded by SetUp. The new setting must be in place before Start, because that
    // is when the video is loaded.
    ADManager::ResetForTests();
    ServiceSettings::Current().video = video;
    Start();
    // Only the missing video is known in advance. The failing and the expired one both look ready
    // and end unrewarded when shown.
    EXPECT_EQ(ADManager::IsVideoAdReady(), video != ServiceSettings::Video::None);

    VideoWatcher stale;
    stale.removeSelf = false;  // a screen that forgets to remove itself
    ADManager::RegisterVideoAdObserver(&stale);
    ADManager::ShowVideoAd();
    Settle();
    EXPECT_EQ(stale.results, std::vector<bool>{false});
    EXPECT_EQ(HouseAdNetwork::Overlay(), AdOverlayKind::None);
    // Both handlers are asked, since an observer left in either one could still hear the next
    // video.
    EXPECT_FALSE(ADManager::GetAdMobAdvertisementHandler()->GetVideoHandler().HasVideoAdObserver(&stale));
    EXPECT_FALSE(ADManager::GetVideoNetworkAdvertisementHandler()->HasVideoAdObserver(&stale));

    // The next screen's video goes to the next screen only.
    ServiceSettings::Current().video = ServiceSettings::Video::Ready;
    // Loads again under the new setting, so the next screen has a video that can be played.
    ADManager::GetAdMobAdvertisementHandler()->GetVideoHandler().LoadVideo();
    Settle();
    ASSERT_TRUE(ADManager::IsVideoAdReady());
    VideoWatcher next;
    ADManager::RegisterVideoAdObserver(&next);
    ADManager::ShowVideoAd();
    Frame();
    PlayVideo(false);
    Settle();
    EXPECT_EQ(next.results, std::vector<bool>{true});
    // This watcher never removes itself, so a second result here would mean that it was still
    // registered.
    EXPECT_EQ(stale.results.size(), 1u);
  }
}

TEST_F(AdvertisingTest, ClosedInterstitialIsReplacedBeforeObserversHearOfTheClose) {
  ASSERT_TRUE(ADManager::IsInterstitialReady());
  InterstitialWatcher watcher;
  ADManager::RegisterInterstitialAdObserver(&watcher);
  ADManager::ShowInterstitial();
  Settle();
  EXPECT_EQ(HouseAdNetwork::Overlay(), AdOverlayKind::Interstitial);
  // A new interstitial cannot be closed yet; the 1.1 advanced below makes the close button
  // available.
  EXPECT_FALSE(HouseAdNetwork::CanClose());
  HouseAdNetwork::PressAdvertiser();
  Settle();
  Advance(1.1, 0.05f);
  HouseAdNetwork::PressClose();
  Settle();
  EXPECT_EQ(watcher.events, (std::vector<std::string>{"opened", "leaving", "closed"}));
  EXPECT_TRUE(watcher.replacementReadyWhenClosed);
  // One from the start and one replacement, already counted while observers were being told of the
  // close.
  EXPECT_EQ(watcher.createdWhenClosed, 2);
  // The replacement existed during the callback, but its load still has to be answered before it
  // counts as ready.
  Settle();
  EXPECT_TRUE(ADManager::IsInterstitialReady());
  ADManager::RemoveInterstitialAdObserver(&watcher);

  // Creating one while one exists keeps the existing object.
  ADManager::GetAdMobAdvertisementHandler()->GetInterstitialHandler().CreateInterstitialAd();
  // Counted over the whole test, so it also shows that the normal replacement after the close
  // never met an existing object.
  EXPECT_EQ(log.Count("{CreateInterstitialAd} Tentando criar um objeto do tipo InterstitialAd"), 1u);
  EXPECT_EQ(ADManager::GetAdMobAdvertisementHandler()->GetInterstitialHandler().CreatedCount(), 2);
}

TEST_F(AdvertisingTest, HiddenBannerIsDestroyedAndTheNextShowLoadsANewOne) {
  auto& banner = ADManager::GetAdMobAdvertisementHandler()->GetBannerHandler();
  EXPECT_FALSE(banner.HasBannerView());
  ADManager::ShowBanner();
  Settle();
  ASSERT_TRUE(banner.HasBannerView());
  EXPECT_TRUE(HouseAdNetwork::IsBannerVisible());
  // This pointer is used again after the banner is hidden, so hiding must only deactivate the
  // strip object, although the banner view itself is gone.
  engine::GameObject* strip = scene().Find("BannerAd");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeInHierarchy());

  ADManager::HideBanner();
  Frame();
  EXPECT_FALSE(banner.HasBannerView());
  EXPECT_FALSE(HouseAdNetwork::IsBannerVisible());
  EXPECT_FALSE(strip->activeInHierarchy());

  const int loadsBefore = HouseAdNetwork::LoadRequests();
  ADManager::ShowBanner();
  // Checked before settling: the request is made within ShowBanner itself. Showing the old view
  // again would leave the count unchanged.
  EXPECT_EQ(HouseAdNetwork::LoadRequests(), loadsBefore + 1);  // a fresh view, loading again
  Settle();
  EXPECT_TRUE(HouseAdNetwork::IsBannerVisible());
}

// A language chosen while the banner shows re-renders both its texts in that language's fonts.
TEST_F(AdvertisingTest, TheBannerFollowsALiveLanguageChange) {
  engine::Locale::SetOverrideLanguage("English");
  ADManager::ShowBanner();
  Settle();
  engine::GameObject* strip = scene().Find("BannerAd");
  ASSERT_NE(strip, nullptr);
  std::vector<engine::ui::Text*> texts;
  strip->GetComponentsInChildren<engine::ui::Text>(texts);
  ASSERT_EQ(texts.size(), 2u);
  // Kept as a copy, because the text object is rewritten in place when the language changes.
  const std::string englishBanner = texts[1]->text();
  for (engine::ui::Text* t : texts) EXPECT_EQ(t->language(), "English");

  engine::Locale::SetOverrideLanguage("Arabic");
  // A single frame without a flush is enough, so the texts are rendered again without waiting for
  // the ad network.
  Frame();
  for (engine::ui::Text* t : texts) {
    EXPECT_EQ(t->language(), "Arabic") << t->text() << ": drawn with the Arabic fonts";
    EXPECT_FALSE(t->text().empty());
  }
  EXPECT_NE(texts[1]->text(), englishBanner);
  engine::Locale::ClearOverrideLanguage();
}

TEST_F(AdvertisingTest, LoadsFailAtTheConfiguredRate) {
  // The ads from SetUp were loaded before the rate was changed and would still be ready, so they
  // are dropped first. At a rate of 1 every load fails, whichever kind of ad it is for.
  ADManager::ResetForTests();
  ServiceSettings::Current().adFailRate = 1.0f;
  Start();
  EXPECT_FALSE(ADManager::IsVideoAdReady());
  EXPECT_FALSE(ADManager::IsInterstitialReady());
  ADManager::ShowBanner();
  Settle();
  EXPECT_FALSE(HouseAdNetwork::IsBannerVisible());
}

}  // namespace
}  // namespace tarvik::test
