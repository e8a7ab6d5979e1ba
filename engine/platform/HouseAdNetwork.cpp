/*
 * Serves locally made banners, interstitials and rewarded videos. Each ad object shares an AdState
 * with the jobs posted for it: StartLoad picks the outcome at once, and a job on one worker thread
 * later applies it and calls the listener. Show hands a loaded full-screen ad to the single
 * overlay, which Tick counts down and redraws until skip or close ends it. Mutexes guard the ad
 * states, while the overlay and the banner strip have none and belong to the main thread. Without
 * Tick calls the countdown stands still and no banner appears.
 */
#include "engine/platform/HouseAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/platform/ServiceScreens.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {

namespace detail {

enum class AdKind { Banner, Interstitial, Video };
// A load ends in Loaded or back in NotLoaded. Full-screen ads go on to Shown and return to
// NotLoaded when closed, so each showing needs a fresh load; a banner never becomes Shown.
enum class LoadState { NotLoaded, Loading, Loaded, Shown };

// Owned jointly by the ad object and its posted jobs, so a late job still finds valid memory after
// the object is gone. `kind` is set before the state is shared and only read afterwards, hence
// without the lock.
struct AdState {
  std::mutex mutex;
  AdKind kind = AdKind::Banner;
  std::string unitId;
  bool destroyed = false;
  bool visible = false;  // banner: Show called and not hidden since
  LoadState load = LoadState::NotLoaded;
  uint64_t loadGeneration = 0;
  std::function<void()> onLoaded, onOpening, onClosed, onLeaving;
  std::function<void(const std::string&)> onFailedToLoad, onFailedToShow;
  std::function<void(const Reward&)> onRewarded;
};

}  // namespace detail

namespace {

using detail::AdKind;
using detail::AdState;
using detail::LoadState;
using Clock = std::chrono::steady_clock;

// The SDK's own thread: every callback runs here, in the order it was raised.
class NetworkThread {
 public:
  // Drops what is queued, then waits for a job already running, because destroying a joinable
  // std::thread would end the program.
  ~NetworkThread() {
    {
      std::lock_guard lock(mutex_);
      jobs_.clear();
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  // Can also be called from inside a job. The thread starts with the first job, under the lock, so
  // two callers cannot both start it. Jobs due at the same instant keep their posting order, as a
  // multimap adds equal keys behind the existing ones.
  void Post(float delaySeconds, std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
      auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delaySeconds));
      jobs_.emplace(due, std::move(job));
    }
    wake_.notify_all();
  }

  // `now` is taken once: with one job due and another 0.5 s away, only the first has to finish.
  // Must not be called from a job, which would wait for its own end.
  void Flush() {
    std::unique_lock lock(mutex_);
    const auto now = Clock::now();
    idle_.wait(lock, [&] { return !running_ && (jobs_.empty() || jobs_.begin()->first > now); });
  }

  // The queue is emptied before waiting, so the old jobs behind the running one do not start. Like
  // Flush, it would hang if called from a job.
  void Clear() {
    std::unique_lock lock(mutex_);
    jobs_.clear();
    idle_.wait(lock, [&] { return !running_; });
  }

 private:
  // Holds the lock except while a job runs. The queue is sorted by due time, so its first entry is
  // enough to look at, and after each wait the loop starts over because the queue may have
  // changed.
  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (jobs_.empty()) {
        idle_.notify_all();
        wake_.wait(lock);
        continue;
      }
      auto first = jobs_.begin();
      if (first->first > Clock::now()) {
        idle_.notify_all();
        // A copy: while this thread waits, the job (and its key) may be cleared away.
        const Clock::time_point due = first->first;
        wake_.wait_until(lock, due);
        continue;
      }
      // Called with the lock released, so the job may itself Post. `running_` tells Flush and
      // Clear about a job that has left the queue but is not finished.
      auto job = std::move(first->second);
      jobs_.erase(first);
      running_ = true;
      lock.unlock();
      job();
      lock.lock();
      running_ = false;
    }
    idle_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::multimap<Clock::time_point, std::function<void()>> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

NetworkThread& Network() {
  static NetworkThread network;
  return network;
}

// The fixed seed gives the same series of draws in each run; Reset seeds it again.
std::mt19937& Draws() {
  static std::mt19937 draws{20260101u};
  return draws;
}

// Raises one callback of `state` on the network thread, unless the ad is gone by then.
template <class Member, class... Args>
void Raise(const std::shared_ptr<AdState>& state, Member member, Args... args) {
  // The listener is looked up when the job runs, so one set after the raise still gets the call.
  // It is copied under the lock but called without it, because a listener may call LoadAd or
  // IsLoaded, which lock the same non-recursive mutex.
  Network().Post(0.0f, [state, member, args...] {
    std::remove_reference_t<decltype(std::declval<AdState&>().*member)> callback;
    {
      std::lock_guard lock(state->mutex);
      if (state->destroyed) return;
      callback = (*state).*member;
    }
    if (callback) callback(args...);
  });
}

std::atomic<int>& Loads() {
  static std::atomic<int> loads{0};
  return loads;
}

// Counts the request even if it is then refused because the ad is destroyed or on screen. A new
// load replaces one in progress.
void StartLoad(const std::shared_ptr<AdState>& state) {
  const ServiceSettings& settings = ServiceSettings::Current();
  ++Loads();
  uint64_t generation;
  {
    std::lock_guard lock(state->mutex);
    if (state->destroyed || state->load == LoadState::Shown) return;
    state->load = LoadState::Loading;
    // Two requests during one loading time get numbers 1 and 2; the first job then finds 2 instead
    // of 1 and returns, so the listener hears one answer.
    generation = ++state->loadGeneration;
  }
  // Decided when asked; a video's next load is asked for from the network thread, hence the lock.
  float failDraw, fillDraw;
  {
    static std::mutex drawsMutex;
    std::lock_guard lock(drawsMutex);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Both numbers are drawn whatever the rates are, so changing a rate does not shift the draws
    // of later loads.
    failDraw = unit(Draws());
    fillDraw = unit(Draws());
  }
  // With a fail rate of 0.1 and a fill rate of 0.8, draws of 0.05 and 0.5 give "Network Error",
  // 0.5 and 0.9 give "No fill", and 0.5 and 0.3 give a loaded ad.
  bool failed = failDraw < settings.adFailRate;
  bool filled = !failed && fillDraw < settings.adFillRate;
  if (state->kind == AdKind::Video && settings.video == ServiceSettings::Video::None) filled = false;
  Network().Post(settings.adLoadSeconds, [state, generation, failed, filled] {
    std::function<void()> loaded;
    std::function<void(const std::string&)> failedToLoad;
    {
      std::lock_guard lock(state->mutex);
      if (state->destroyed || state->loadGeneration != generation || state->load != LoadState::Loading) return;
      state->load = filled ? LoadState::Loaded : LoadState::NotLoaded;
      loaded = state->onLoaded;
      failedToLoad = state->onFailedToLoad;
    }
    if (filled) {
      if (loaded) loaded();
    } else if (failedToLoad) {
      failedToLoad(failed ? "Network Error" : "No fill");
    }
  });
}

// The full-screen overlay and the banner strip, main thread only.
struct OverlayScreen {
  std::shared_ptr<AdState> ad;
  AdKind kind = AdKind::Interstitial;
  float elapsed = 0.0f;
  float length = 0.0f;
  bool rewardGiven = false;

  Handle<GameObject> root;
  Handle<ui::Text> title, body, status, skipLabel, closeLabel;
  Handle<GameObject> skipButton, closeButton;
  std::string textsLanguage;  // the language the shown overlay's texts were set in
};

struct BannerStrip {
  Handle<GameObject> root;
  Handle<ui::Text> text, label;
  std::string textsLanguage;  // the language its texts were last set in
};

std::mutex& BannersMutex() {
  static std::mutex m;
  return m;
}
// Weak references, so the list keeps no ad alive; IsBannerVisible removes the dead entries.
std::vector<std::weak_ptr<AdState>>& Banners() {
  static std::vector<std::weak_ptr<AdState>> banners;
  return banners;
}

OverlayScreen& TheOverlay() {
  static OverlayScreen overlay;
  return overlay;
}
BannerStrip& Strip() {
  static BannerStrip strip;
  return strip;
}

// Skip, close and Destroy all end here and raise the same onClosed, so a skipped video differs
// only in that no onRewarded came before it.
void CloseOverlay(bool skipped) {
  OverlayScreen& o = TheOverlay();
  if (!o.ad) return;
  auto ad = o.ad;
  {
    std::lock_guard lock(ad->mutex);
    // Must come before onClosed is raised: StartLoad refuses an ad that is still Shown, and the
    // listener may ask for the next one right away.
    ad->load = LoadState::NotLoaded;
  }
  (void)skipped;
  Raise(ad, &AdState::onClosed);
  o.ad.reset();
  if (GameObject* root = o.root.Get()) root->SetActive(false);
}

void BuildOverlay(OverlayScreen& o, ui::Canvas* canvas) {
  using namespace screens;
  ui::RectTransform* root = Box("AdOverlay", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(root, Color{0.05f, 0.07f, 0.12f, 0.97f});  // takes every pointer: nothing below is clicked
  o.root = root->gameObject();

  ui::RectTransform* tag = Box("AdLabel", root->transform(), {0, 1}, {0, 1}, {40, -40}, {140, 70}, {0, 1});
  Fill(tag, Color{0.98f, 0.78f, 0.2f, 1});
  Label(Box("Text", tag->transform(), {0, 0}, {1, 1}, {0, 0}, {-10, -6}), Text("ad.label"), 40, Color{0.1f, 0.1f, 0.1f, 1}, true);

  // The ad itself: a tap on it reports the player leaving for the advertiser.
  ui::RectTransform* card = Box("Creative", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 900});
  ui::Image* cardBack = Fill(card, Color{0.25f, 0.55f, 0.95f, 1}, "ui/panel");
  auto* cardButton = card->gameObject()->AddComponent<ui::Button>();
  cardButton->SetTargetGraphic(cardBack);
  cardButton->onClick.AddListener([] { HouseAdNetwork::PressAdvertiser(); });
  o.title = Label(Box("Title", card->transform(), {0, 1}, {1, 1}, {0, -60}, {-80, 200}, {0.5f, 1}), "", 84, Color{1, 1, 1, 1}, true);
  o.body = Label(Box("Body", card->transform(), {0, 0}, {1, 1}, {0, -60}, {-100, -360}), "", 56, Color{1, 1, 1, 1});

  o.status = Label(Box("Countdown", root->transform(), {0.5f, 0}, {0.5f, 0}, {0, 420}, {960, 110}), "", 56,
                   Color{0.9f, 0.92f, 0.96f, 1});
  ui::Text* skip = nullptr;
  ui::Text* close = nullptr;
  o.skipButton = ButtonBox("Skip", root->transform(), {0.5f, 0}, {-230, 220}, {400, 150}, ButtonStyle::Secondary,
                           [] { HouseAdNetwork::PressSkip(); }, &skip)
                     ->gameObject();
  o.closeButton = ButtonBox("Close", root->transform(), {0.5f, 0}, {230, 220}, {400, 150}, ButtonStyle::Primary,
                            [] { HouseAdNetwork::PressClose(); }, &close)
                      ->gameObject();
  o.skipLabel = skip;
  o.closeLabel = close;
}

// The fixed texts are set only when TextsDue asks for it, while the countdown and the buttons are
// brought up to date on each call.
void DrawOverlay(OverlayScreen& o) {
  bool cameUp = false;
  if (!screens::RaiseOverlay(o.root, true, [&o](ui::Canvas* canvas) { BuildOverlay(o, canvas); }, &cameUp)) return;
  if (screens::TextsDue(cameUp, o.textsLanguage)) {
    if (auto* t = o.title.Get()) t->SetText(screens::Text("ad.house-title"));
    if (auto* t = o.body.Get()) t->SetText(screens::Text("ad.house-body"));
    if (auto* t = o.skipLabel.Get()) t->SetText(screens::Text("ad.skip"));
    if (auto* t = o.closeLabel.Get()) t->SetText(screens::Text("ad.close"));
  }
  // The countdown changes as it runs.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, o.length - o.elapsed)));
  // Rounded up, so 0 appears only when time is up: a length of 5 with 3.2 elapsed leaves 1.8 and
  // shows 2. At 0 an interstitial's text goes and its close button appears in the same call.
  if (auto* t = o.status.Get()) {
    if (o.kind == AdKind::Video) {
      t->SetText(o.rewardGiven ? screens::Text("ad.reward-earned") : screens::Text("ad.reward-in", std::to_string(left)));
    } else {
      t->SetText(left > 0 ? screens::Text("ad.closes-in", std::to_string(left)) : std::string());
    }
  }
  if (GameObject* b = o.skipButton.Get()) b->SetActive(HouseAdNetwork::CanSkip());
  if (GameObject* b = o.closeButton.Get()) b->SetActive(HouseAdNetwork::CanClose());
}

// Puts a loaded ad on the screen, for `length` seconds, and tells its listeners it opened.
void OpenOverlay(const std::shared_ptr<AdState>& ad, AdKind kind, float length) {
  // Callers have checked that no other ad is up and have set the state to Shown. The time and the
  // reward flag must start afresh, or the last ad's values would carry over.
  OverlayScreen& o = TheOverlay();
  o.ad = ad;
  o.kind = kind;
  o.elapsed = 0.0f;
  o.length = length;
  o.rewardGiven = false;
  DrawOverlay(o);
  Raise(ad, &AdState::onOpening);
}

// Hiding only deactivates the strip, which is built again just when its handle is empty. Without a
// canvas nothing is drawn, and the next Tick tries again.
void DrawBanner(bool visible) {
  BannerStrip& s = Strip();
  if (!visible) {
    if (GameObject* root = s.root.Get()) root->SetActive(false);
    return;
  }
  ui::Canvas* canvas = screens::OverlayCanvas();
  if (!canvas) return;
  const bool built = !s.root;
  if (built) {
    using namespace screens;
    // A smart banner: the whole width of the view, at its bottom edge.
    ui::RectTransform* strip = Box("BannerAd", canvas->transform(), {0, 0}, {1, 0}, {0, 0}, {0, 160}, {0.5f, 0});
    Fill(strip, Color{0.96f, 0.97f, 1.0f, 1});
    ui::RectTransform* tag = Box("AdLabel", strip->transform(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {110, 64}, {0, 0.5f});
    Fill(tag, Color{0.98f, 0.78f, 0.2f, 1});
    s.label = Label(Box("Text", tag->transform(), {0, 0}, {1, 1}, {0, 0}, {-8, -6}), Text("ad.label"), 36,
                    Color{0.1f, 0.1f, 0.1f, 1}, true);
    s.text = Label(Box("Text", strip->transform(), {0, 0}, {1, 1}, {70, 0}, {-180, -30}), "", 46, Color{0.12f, 0.2f, 0.4f, 1}, true);
    s.root = strip->gameObject();
  }
  s.root->SetActive(true);
  // A language chosen while the banner shows: both its texts, in the new language's fonts.
  if (screens::TextsDue(built, s.textsLanguage)) {
    if (auto* t = s.label.Get()) t->SetText(screens::Text("ad.label"));
    if (auto* t = s.text.Get()) t->SetText(screens::Text("ad.banner"));
  }
}

std::shared_ptr<AdState> MakeState(AdKind kind, const std::string& unitId) {
  auto state = std::make_shared<AdState>();
  state->kind = kind;
  state->unitId = unitId;
  return state;
}

// Final: nothing sets `destroyed` back, so queued jobs that find it do nothing and later loads are
// refused. Clearing the listeners frees what they captured, even while a queued job keeps the
// state alive.
void DestroyState(const std::shared_ptr<AdState>& state) {
  if (!state) return;
  std::lock_guard lock(state->mutex);
  state->destroyed = true;
  state->visible = false;
  state->onLoaded = nullptr;
  state->onOpening = nullptr;
  state->onClosed = nullptr;
  state->onLeaving = nullptr;
  state->onFailedToLoad = nullptr;
  state->onFailedToShow = nullptr;
  state->onRewarded = nullptr;
}

// `F` is deduced from the member and the argument together, so callers must pass a std::function
// of the member's own type, not a bare lambda.
template <class F>
void Set(const std::shared_ptr<AdState>& state, F AdState::*member, F callback) {
  std::lock_guard lock(state->mutex);
  (*state).*member = std::move(callback);
}

}  // namespace

// Banner.

BannerView::BannerView(const std::string& unitId, AdSize, AdPosition) : state_(MakeState(AdKind::Banner, unitId)) {
  std::lock_guard lock(BannersMutex());
  Banners().push_back(state_);
}
BannerView::~BannerView() { Destroy(); }
void BannerView::OnAdLoaded(std::function<void()> cb) { Set(state_, &AdState::onLoaded, std::move(cb)); }
void BannerView::OnAdFailedToLoad(std::function<void(const std::string&)> cb) {
  Set(state_, &AdState::onFailedToLoad, std::move(cb));
}
void BannerView::LoadAd(const AdRequest&) { StartLoad(state_); }
// Only notes the wish, so it may come before the load has finished; the strip appears at the first
// Tick that finds the ad both loaded and visible.
void BannerView::Show() {
  std::lock_guard lock(state_->mutex);
  if (!state_->destroyed) state_->visible = true;
}
void BannerView::Hide() {
  std::lock_guard lock(state_->mutex);
  state_->visible = false;
}
void BannerView::Destroy() { DestroyState(state_); }
bool BannerView::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->load == LoadState::Loaded;
}
bool BannerView::IsVisible() const {
  std::lock_guard lock(state_->mutex);
  return !state_->destroyed && state_->visible && state_->load == LoadState::Loaded;
}

// Interstitial.

InterstitialAd::InterstitialAd(const std::string& unitId) : state_(MakeState(AdKind::Interstitial, unitId)) {}
InterstitialAd::~InterstitialAd() { Destroy(); }
void InterstitialAd::OnAdLoaded(std::function<void()> cb) { Set(state_, &AdState::onLoaded, std::move(cb)); }
void InterstitialAd::OnAdFailedToLoad(std::function<void(const std::string&)> cb) {
  Set(state_, &AdState::onFailedToLoad, std::move(cb));
}
void InterstitialAd::OnAdOpening(std::function<void()> cb) { Set(state_, &AdState::onOpening, std::move(cb)); }
void InterstitialAd::OnAdClosed(std::function<void()> cb) { Set(state_, &AdState::onClosed, std::move(cb)); }
void InterstitialAd::OnAdLeavingApplication(std::function<void()> cb) { Set(state_, &AdState::onLeaving, std::move(cb)); }
void InterstitialAd::LoadAd(const AdRequest&) { StartLoad(state_); }
bool InterstitialAd::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return !state_->destroyed && state_->load == LoadState::Loaded;
}
// Returns silently when refused. If another overlay is the reason, the ad stays loaded for a later
// Show.
void InterstitialAd::Show() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->destroyed || state_->load != LoadState::Loaded || TheOverlay().ad) return;
    state_->load = LoadState::Shown;
  }
  OpenOverlay(state_, AdKind::Interstitial, ServiceSettings::Current().interstitialSeconds);
}
// The overlay is closed first, or it would go on showing a destroyed ad.
void InterstitialAd::Destroy() {
  if (TheOverlay().ad == state_) CloseOverlay(false);
  DestroyState(state_);
}

// Rewarded video.

RewardBasedVideoAd::RewardBasedVideoAd() : state_(MakeState(AdKind::Video, "")) {}
RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  static RewardBasedVideoAd video;
  return video;
}
void RewardBasedVideoAd::OnAdLoaded(std::function<void()> cb) { Set(state_, &AdState::onLoaded, std::move(cb)); }
void RewardBasedVideoAd::OnAdFailedToLoad(std::function<void(const std::string&)> cb) {
  Set(state_, &AdState::onFailedToLoad, std::move(cb));
}
void RewardBasedVideoAd::OnAdRewarded(std::function<void(const Reward&)> cb) { Set(state_, &AdState::onRewarded, std::move(cb)); }
void RewardBasedVideoAd::OnAdClosed(std::function<void()> cb) { Set(state_, &AdState::onClosed, std::move(cb)); }
void RewardBasedVideoAd::OnAdFailedToShow(std::function<void(const std::string&)> cb) {
  Set(state_, &AdState::onFailedToShow, std::move(cb));
}
// When a load is kept no listener is called, though the unit id is still replaced. The lock ends
// before StartLoad, which takes the same mutex.
void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
  {
    std::lock_guard lock(state_->mutex);
    state_->unitId = unitId;
    // Asking again while one is loaded keeps it, as the SDK does.
    if (state_->load == LoadState::Loaded || state_->load == LoadState::Loading) return;
  }
  StartLoad(state_);
}
bool RewardBasedVideoAd::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->load == LoadState::Loaded;
}
// A refusal reaches the caller only through onFailedToShow. Expiry also unloads the video, so it
// needs a new load; the other refusals leave the load state as it was.
void RewardBasedVideoAd::Show() {
  const auto video = ServiceSettings::Current().video;
  std::string refusal;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->load != LoadState::Loaded) {
      refusal = "The ad is not ready";
    } else if (TheOverlay().ad) {
      refusal = "Another ad is showing";
    } else if (video == ServiceSettings::Video::FailsToShow) {
      refusal = "Internal error";
    } else if (video == ServiceSettings::Video::Expires) {
      state_->load = LoadState::NotLoaded;
      refusal = "The ad has expired";
    } else {
      state_->load = LoadState::Shown;
    }
  }
  if (!refusal.empty()) {
    Raise(state_, &AdState::onFailedToShow, refusal);
    return;
  }
  OpenOverlay(state_, AdKind::Video, ServiceSettings::Current().videoSeconds);
}

// Network.

void HouseAdNetwork::Initialize(const std::string&, std::function<void()> onComplete) {
  // Half the load time, so a load asked for together with this call answers after `onComplete`: at
  // 1 s against 0.5 s when the load time is 1 s.
  Network().Post(ServiceSettings::Current().adLoadSeconds * 0.5f, [onComplete] {
    if (onComplete) onComplete();
  });
}

// Time, reward and drawing follow in this order, so the frame that ends a video already shows the
// earned text and the close button.
void HouseAdNetwork::Tick(float unscaledDeltaTime) {
  OverlayScreen& o = TheOverlay();
  if (o.ad) {
    o.elapsed += unscaledDeltaTime;
    // The flag keeps the reward to one, although `elapsed` stays past `length` in later frames.
    // Raised before a close is possible, it reaches the listener ahead of onClosed.
    if (o.kind == AdKind::Video && !o.rewardGiven && o.elapsed >= o.length) {
      o.rewardGiven = true;
      Raise(o.ad, &AdState::onRewarded, Reward{});
    }
    DrawOverlay(o);
  }
  DrawBanner(IsBannerVisible() && !o.ad);
}

AdOverlayKind HouseAdNetwork::Overlay() {
  const OverlayScreen& o = TheOverlay();
  if (!o.ad) return AdOverlayKind::None;
  return o.kind == AdKind::Video ? AdOverlayKind::RewardedVideo : AdOverlayKind::Interstitial;
}

float HouseAdNetwork::OverlaySecondsLeft() {
  const OverlayScreen& o = TheOverlay();
  return o.ad ? std::max(0.0f, o.length - o.elapsed) : 0.0f;
}

// With `videoSkipAfter` at 5 and a 15 s video, skip is offered from 5 s until the reward at 15 s,
// when CanClose takes over.
bool HouseAdNetwork::CanSkip() {
  const OverlayScreen& o = TheOverlay();
  return o.ad && o.kind == AdKind::Video && !o.rewardGiven && o.elapsed >= ServiceSettings::Current().videoSkipAfter;
}

bool HouseAdNetwork::CanClose() {
  const OverlayScreen& o = TheOverlay();
  if (!o.ad) return false;
  return o.kind == AdKind::Video ? o.rewardGiven : o.elapsed >= o.length;
}

// Checked again because the call can come without the button, as from tests.
void HouseAdNetwork::PressSkip() {
  if (CanSkip()) CloseOverlay(true);
}

void HouseAdNetwork::PressClose() {
  if (CanClose()) CloseOverlay(false);
}

void HouseAdNetwork::PressAdvertiser() {
  const OverlayScreen& o = TheOverlay();
  if (o.ad && o.kind == AdKind::Interstitial) Raise(o.ad, &AdState::onLeaving);
}

// Locks the list first and then each ad; code needing both must keep that order, or two threads
// could block each other.
bool HouseAdNetwork::IsBannerVisible() {
  std::lock_guard lock(BannersMutex());
  auto& banners = Banners();
  bool visible = false;
  for (size_t i = 0; i < banners.size();) {
    auto state = banners[i].lock();
    if (!state) {
      banners.erase(banners.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Declared after `state`, so the mutex is unlocked before what may be the last reference to it
    // goes.
    std::lock_guard stateLock(state->mutex);
    if (!state->destroyed && state->visible && state->load == LoadState::Loaded) visible = true;
    ++i;
  }
  return visible;
}

// Reset leaves this count alone, so compare two readings instead of expecting a start at 0.
int HouseAdNetwork::LoadRequests() { return Loads(); }

void HouseAdNetwork::Flush() { Network().Flush(); }

// Clear comes first, so no old job runs while the ads are taken apart. The shared video object
// lives on and gets a new state in place of the destroyed one. An open overlay goes without
// onClosed, and banners made earlier no longer count as visible.
void HouseAdNetwork::Reset() {
  Network().Clear();
  OverlayScreen& o = TheOverlay();
  o.ad.reset();
  if (GameObject* root = o.root.Get()) root->SetActive(false);
  {
    std::lock_guard lock(BannersMutex());
    Banners().clear();
  }
  auto& video = RewardBasedVideoAd::Instance().state_;
  DestroyState(video);
  video = MakeState(AdKind::Video, "");
  Draws().seed(20260101u);
}

}  // namespace engine::platform
