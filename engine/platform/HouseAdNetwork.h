#pragma once
// The desktop's ad network: house ads served locally, with the shape of a mobile ads SDK. Loading
// takes time and fills or fails at the configured rates (ServiceSettings); every SDK callback is
// raised on the network's own thread, never inside the game's frame, as a phone SDK does. What the
// player sees is real: the banner is a strip at the bottom of the view, interstitials and rewarded
// videos are full-screen overlays with a countdown, a skip button (a skipped video earns nothing)
// and a close button.
//
// Ad objects may be used from the main thread only; their callbacks run on the network thread.
#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

struct AdRequest {};  // default options only

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

struct Reward {
  std::string type = "coins";
  double amount = 1.0;
};

namespace detail {
struct AdState;
}

class BannerView {
 public:
  BannerView(const std::string& unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void OnAdLoaded(std::function<void()> callback);
  void OnAdFailedToLoad(std::function<void(const std::string& error)> callback);
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // The view is gone: no more callbacks, nothing drawn.
  void Destroy();

  bool IsLoaded() const;
  // Loaded and shown: the strip is on screen.
  bool IsVisible() const;

 private:
  std::shared_ptr<detail::AdState> state_;
};

class InterstitialAd {
 public:
  explicit InterstitialAd(const std::string& unitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void OnAdLoaded(std::function<void()> callback);
  void OnAdFailedToLoad(std::function<void(const std::string& error)> callback);
  void OnAdOpening(std::function<void()> callback);
  void OnAdClosed(std::function<void()> callback);
  void OnAdLeavingApplication(std::function<void()> callback);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Opens the full-screen overlay when loaded; an ad is shown once.
  void Show();
  void Destroy();

 private:
  std::shared_ptr<detail::AdState> state_;
};

// The SDK's one shared rewarded-video object.
class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& Instance();

  void OnAdLoaded(std::function<void()> callback);
  void OnAdFailedToLoad(std::function<void(const std::string& error)> callback);
  void OnAdRewarded(std::function<void(const Reward& reward)> callback);
  void OnAdClosed(std::function<void()> callback);
  // Show was refused: nothing was loaded, the video expired, or the network would not play it.
  void OnAdFailedToShow(std::function<void(const std::string& error)> callback);
  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const;
  void Show();

 private:
  friend class HouseAdNetwork;
  RewardBasedVideoAd();
  std::shared_ptr<detail::AdState> state_;
};

enum class AdOverlayKind { None, Interstitial, RewardedVideo };

class HouseAdNetwork {
 public:
  // Starts the network; `onComplete` runs on the network thread.
  static void Initialize(const std::string& appId, std::function<void()> onComplete);

  // Main loop: counts the overlay down (unscaled time) and keeps the banner strip and overlays
  // drawn in the current scene.
  static void Tick(float unscaledDeltaTime);

  // What the player sees and can press; tests press the same buttons.
  static AdOverlayKind Overlay();
  static float OverlaySecondsLeft();
  static bool CanSkip();
  static bool CanClose();
  static void PressSkip();
  static void PressClose();
  // A tap on the ad itself: the SDK reports the player leaving the application for the
  // advertiser (the house ads have no page to open).
  static void PressAdvertiser();
  static bool IsBannerVisible();
  // Ad loads asked for so far, of every kind.
  static int LoadRequests();

  // Waits until every callback due by now has run on the network thread.
  static void Flush();
  // Forgets every ad and pending callback, and the shared video's subscriptions (tests).
  static void Reset();
};

}  // namespace engine::platform
