#pragma once
// How the desktop's stand-in device services behave: read from "services.json" in the data folder,
// then from the --services flag ("key=value,key=value"), so a player and the tests can reach every
// path (no video ready, a purchase cancelled, a login refused, no notification daemon, ...).
// `Describe()` lists every key with its values.
#include <string>
#include <vector>

namespace engine::platform {

struct StoreProductSetting {
  std::string id;
  std::string title;
  double price = 0.0;
  std::string currency;
};

struct ServiceSettings {
  // Ads.
  float adLoadSeconds = 1.0f;
  float adFillRate = 1.0f;  // share of loads that get an ad
  float adFailRate = 0.0f;  // share of loads that fail with a network error
  enum class Video { Ready, None, FailsToShow, Expires } video = Video::Ready;
  float videoSeconds = 15.0f;
  float videoSkipAfter = 5.0f;
  float interstitialSeconds = 5.0f;
  // Analytics.
  int analyticsMaxBytes = 256 * 1024;
  int analyticsFiles = 3;
  bool cloudAvailable = true;
  // Store.
  bool storeAvailable = true;
  enum class Purchase { Complete, Fail, Cancel } purchase = Purchase::Complete;  // what "Buy" does
  std::vector<StoreProductSetting> products = DefaultProducts();
  // Social platform.
  enum class Login { Succeed, Refuse, Unavailable } login = Login::Succeed;
  // Notifications: off behaves as a desktop without a notification daemon.
  bool notificationDaemon = true;
  // Review card.
  bool reviewAvailable = true;
  // Seconds a platform answer (store start-up, login, review request) takes.
  float answerSeconds = 0.25f;

  static std::vector<StoreProductSetting> DefaultProducts();

  // The settings in force.
  static ServiceSettings& Current();
  // Back to the defaults.
  static void Reset();

  // Reads `services.json` from the data folder when it exists: every bad entry is named in
  // `errors` and keeps its default. False when the file exists but is not JSON.
  static bool LoadFile(std::vector<std::string>& errors);
  // "video=none,login=refuse": false with a message for an unknown key or value (nothing changes).
  static bool ApplyFlag(const std::string& text, std::string& error);
  // One key, as in the file or the flag.
  static bool Apply(const std::string& key, const std::string& value, std::string& error);
  static std::string Describe();
  static constexpr const char* kFileName = "services.json";
};

}  // namespace engine::platform
