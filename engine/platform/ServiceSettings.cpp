/*
 * Keeps one process-wide set of service settings and changes it from text. A JSON file and a
 * comma-separated flag both end in the same key/value step, which checks the value and writes one
 * field, so a later source overrides an earlier one. Product lists take a separate path and can
 * come only from the file. Failures are reported as message strings, and a rejected value leaves
 * its field alone. The key table feeds the help text only, while the accepted keys and limits sit
 * in the if-chain.
 */
#include "engine/platform/ServiceSettings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/PlayerPrefs.h"

namespace engine::platform {
namespace {

// Built on first use, so it is ready whenever another static initialiser asks for it. Later reads
// and writes take no lock.
ServiceSettings& Instance() {
  static ServiceSettings settings;
  return settings;
}

// The whole text must be a number: for "5s" parsing stops at the "s", so p is not end and the
// result is false. from_chars ignores the locale and takes no leading space or plus sign.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Exact, case-sensitive match. index is the position in names and is written only on a match.
bool Choice(const std::string& value, std::initializer_list<const char*> names, int& index) {
  int i = 0;
  for (const char* n : names) {
    if (value == n) {
      index = i;
      return true;
    }
    ++i;
  }
  return false;
}

std::string Format(double v) {
  std::ostringstream out;
  // Whole values go through long long because a stream's default six digits would print 67108864
  // as 6.71089e+07; 0.5 takes the other branch.
  if (v == static_cast<double>(static_cast<long long>(v))) out << static_cast<long long>(v);
  else out << v;
  return out.str();
}

struct Key {
  const char* name;
  const char* values;
};

// Kept by hand beside the if-chain in Apply: a key added to one needs adding to the other, and the
// limits quoted here are plain text that no check reads.
constexpr Key kKeys[] = {
    {"ad-load-seconds", "seconds an ad takes to load (0 to 60)"},
    {"ad-fill-rate", "share of ad loads that get an ad (0 to 1)"},
    {"ad-fail-rate", "share of ad loads that fail with a network error (0 to 1)"},
    {"video", "ready | none (no video ready) | fails-to-show | expires"},
    {"video-seconds", "length of a rewarded video (1 to 120)"},
    {"video-skip-after", "seconds before a video can be skipped (0 to 120)"},
    {"interstitial-seconds", "seconds before an interstitial can be closed (0 to 120)"},
    {"analytics-max-bytes", "size at which an analytics file is rotated (1024 to 67108864)"},
    {"analytics-files", "rotated analytics files kept per service (1 to 20)"},
    {"cloud", "available | unavailable (the cloud start-up check fails)"},
    {"store", "available | unavailable (the app store cannot start)"},
    {"purchase", "complete | fail | cancel: what the purchase dialog's Buy does"},
    {"login", "succeed | refuse | unavailable"},
    {"notifications", "daemon | none (as a desktop without a notification daemon)"},
    {"review", "card | fail (the review request fails)"},
    {"answer-seconds", "seconds a store, login or review answer takes (0 to 10)"},
};

}  // namespace

std::vector<StoreProductSetting> ServiceSettings::DefaultProducts() {
  return {
      {"hard_currency_pack_50", "50 Gems (Tarvik)", 0.99, "USD"},
      {"hard_currency_pack_250", "250 Gems (Tarvik)", 3.99, "USD"},
      {"hard_currency_pack_500", "500 Gems (Tarvik)", 6.99, "USD"},
      {"hard_currency_pack_1000", "1000 Gems (Tarvik)", 12.99, "USD"},
      {"hard_currency_pack_2500", "2500 Gems (Tarvik)", 29.99, "USD"},
  };
}

ServiceSettings& ServiceSettings::Current() { return Instance(); }
// Assigns into the existing object, so references from Current() stay valid, but references to
// elements of products do not.
void ServiceSettings::Reset() { Instance() = ServiceSettings{}; }

bool ServiceSettings::Apply(const std::string& key, const std::string& value, std::string& error) {
  ServiceSettings& s = Instance();
  double n = 0;
  int c = 0;
  // Both bounds are inclusive. The field may be float or int; an int drops the fraction, so 2048.7
  // is stored as 2048.
  auto number = [&](double lo, double hi, auto& field) {
    if (!ParseNumber(value, n) || n < lo || n > hi) {
      error = "service setting " + key + ": '" + value + "' is not a number from " + Format(lo) + " to " + Format(hi);
      return false;
    }
    field = static_cast<std::remove_reference_t<decltype(field)>>(n);
    return true;
  };
  // Calls apply with the matched position only after a match, so a bad value touches nothing and
  // the message lists the accepted names.
  auto choice = [&](std::initializer_list<const char*> names, auto apply) {
    if (!Choice(value, names, c)) {
      std::string list;
      for (const char* nm : names) list += (list.empty() ? "" : ", ") + std::string(nm);
      error = "service setting " + key + ": '" + value + "' is not one of " + list;
      return false;
    }
    apply(c);
    return true;
  };
  if (key == "ad-load-seconds") return number(0, 60, s.adLoadSeconds);
  if (key == "ad-fill-rate") return number(0, 1, s.adFillRate);
  if (key == "ad-fail-rate") return number(0, 1, s.adFailRate);
  // The position is cast straight to the enum, so the names must stay in the enum's order: "none"
  // is 1, which is Video::None. The purchase and login lines depend on this too.
  if (key == "video") return choice({"ready", "none", "fails-to-show", "expires"}, [&](int i) { s.video = Video(i); });
  if (key == "video-seconds") return number(1, 120, s.videoSeconds);
  if (key == "video-skip-after") return number(0, 120, s.videoSkipAfter);
  if (key == "interstitial-seconds") return number(0, 120, s.interstitialSeconds);
  if (key == "analytics-max-bytes") return number(1024, 64 * 1024 * 1024, s.analyticsMaxBytes);
  if (key == "analytics-files") return number(1, 20, s.analyticsFiles);
  // For on/off settings the first name, position 0, means on.
  if (key == "cloud") return choice({"available", "unavailable"}, [&](int i) { s.cloudAvailable = i == 0; });
  if (key == "store") return choice({"available", "unavailable"}, [&](int i) { s.storeAvailable = i == 0; });
  if (key == "purchase") return choice({"complete", "fail", "cancel"}, [&](int i) { s.purchase = Purchase(i); });
  if (key == "login") return choice({"succeed", "refuse", "unavailable"}, [&](int i) { s.login = Login(i); });
  if (key == "notifications") return choice({"daemon", "none"}, [&](int i) { s.notificationDaemon = i == 0; });
  if (key == "review") return choice({"card", "fail"}, [&](int i) { s.reviewAvailable = i == 0; });
  if (key == "answer-seconds") return number(0, 10, s.answerSeconds);
  error = "unknown service setting '" + key + "' (see --help for the list)";
  return false;
}

bool ServiceSettings::ApplyFlag(const std::string& text, std::string& error) {
  // All or nothing: a typo anywhere changes no setting.
  ServiceSettings before = Instance();
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Skips the gap in "a=1,,b=2"; an empty flag therefore succeeds and changes nothing.
    if (item.empty()) continue;
    auto eq = item.find('=');
    if (eq == std::string::npos) {
      error = "service setting '" + item + "' needs the form key=value";
      Instance() = before;
      return false;
    }
    // Splits at the first "=", so any further one belongs to the value.
    if (!Apply(item.substr(0, eq), item.substr(eq + 1), error)) {
      // Puts back the copy taken at the start, undoing the items before the bad one.
      Instance() = before;
      return false;
    }
  }
  return true;
}

// A bad entry is added to errors and the loop goes on, so true can come with errors; callers need
// to look at both.
bool ServiceSettings::LoadFile(std::vector<std::string>& errors) {
  if (PlayerPrefs::DataDir().empty()) return true;  // no data folder: the defaults and the flag
  auto path = PlayerPrefs::DataDir() / kFileName;
  std::ifstream in(path);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns exceptions off; broken text gives a discarded value, tested next.
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    errors.push_back(path.string() + ": not a JSON object; the service settings keep their defaults");
    return false;
  }
  for (auto& [key, value] : json.items()) {
    std::string error;
    if (key == "products") {
      if (!value.is_array()) {
        errors.push_back(path.string() + ": products: not a list");
        continue;
      }
      std::vector<StoreProductSetting> products;
      for (const auto& p : value) {
        // Each contains test must come before its lookup, since indexing a const JSON object by an
        // absent key is undefined.
        if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || !p.contains("title") || !p["title"].is_string() ||
            !p.contains("price") || !p["price"].is_number() || !p.contains("currency") || !p["currency"].is_string() ||
            p["currency"].get<std::string>().size() != 3 || p["price"].get<double>() < 0) {
          errors.push_back(path.string() +
                           ": products: each needs an id, a title, a price of 0 or more and a three-letter currency code");
          // One bad product drops the whole list, so a half-read shop is never installed.
          products.clear();
          break;
        }
        products.push_back({p["id"].get<std::string>(), p["title"].get<std::string>(), p["price"].get<double>(),
                            p["currency"].get<std::string>()});
      }
      // Replaces the list as a whole; an empty one, from the file or after a bad entry, leaves the
      // current products in place.
      if (!products.empty()) Instance().products = products;
      continue;
    }
    std::string v;
    if (value.is_string()) v = value.get<std::string>();
    else if (value.is_number()) v = value.dump();
    else {
      errors.push_back(path.string() + ": " + key + ": not a text or a number");
      continue;
    }
    if (!Apply(key, v, error)) errors.push_back(path.string() + ": " + error);
  }
  return true;
}

std::string ServiceSettings::Describe() {
  std::string out;
  for (const Key& k : kKeys) {
    out += "    ";
    out += k.name;
    // Pads names to a 22-character column: "video" gets 17 spaces. Capping the length at 21 leaves
    // at least one space and keeps the unsigned subtraction from wrapping.
    out += std::string(k.name[0] ? 22 - std::min<size_t>(21, std::char_traits<char>::length(k.name)) : 1, ' ');
    out += k.values;
    out += '\n';
  }
  return out;
}

}  // namespace engine::platform
