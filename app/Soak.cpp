#include "app/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/AutopilotSession.h"
#include "app/GameScene.h"
#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace tarvik::app {
namespace {

constexpr double kFrame = 1.0 / GameManager::TARGET_FRAME_RATE;
// Below this much game time memory is only reported: allocator noise over a few minutes says
// nothing about growth per hour.
constexpr double kRssCheckSeconds = 1800.0;
constexpr double kRssGrowthLimitKiBPerHour = 1024.0;
// AddressSanitizer keeps freed memory in quarantine (256 MiB by default), so resident memory grows
// there by design; its leak checker stands in for the memory check.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryCheckable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryCheckable = false;
#else
constexpr bool kMemoryCheckable = true;
#endif
#else
constexpr bool kMemoryCheckable = true;
#endif

// Resident memory now (not the peak), in KiB.
long ResidentKiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// "[KeyValueStore]: {Pump}" of "[KeyValueStore]: {Pump} the disk ...", or the line's start.
std::string KindOf(std::string_view text) {
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close != std::string_view::npos) {
      size_t end = close + 1;
      if (text.substr(end, 3) == ": {") {
        size_t brace = text.find('}', end);
        if (brace != std::string_view::npos) end = brace + 1;
      }
      return std::string(text.substr(0, end));
    }
  }
  return std::string(text.substr(0, 48));
}

struct Sample {
  double at = 0;  // game seconds
  long rssKiB = 0;
  size_t objects = 0;  // active ones
  size_t all = 0;      // pooled and parked ones too
};

// Takes a sample at the end of the frame in which a run's opening countdown ended.
class RunStarts : public IEventListener {
 public:
  RunStarts() { EventManager::AddEventListener(CustomEvent::PLAY, this); }
  ~RunStarts() override { EventManager::RemoveEventListener(CustomEvent::PLAY, this); }
  void HandleEvent(const std::string&, IEventDispatcher*) override { due = true; }
  bool due = false;
};

}  // namespace

int RunSoak(const CommandLine& commandLine, std::FILE* out) {
  std::vector<std::string> errors;
  if (!CheckGameSceneData(errors)) {
    ReportSceneErrors(errors);
    return 1;
  }
  std::map<std::string, long> warnings, failures;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) ++warnings[KindOf(text)];
    if (level == engine::LogLevel::Error) ++failures[KindOf(text)];
  });
  // The per-run lines are the autopilot's usual output; a soak reports once, at the end.
  std::FILE* quiet = std::fopen("/dev/null", "w");
  CommandLine cl = commandLine;
  cl.autopilot = true;
  cl.runs = INT_MAX;

  const auto wallStart = std::chrono::steady_clock::now();
  const Sample launch{0, ResidentKiB(), 0};
  // The first launch goes straight into a run from the loading screen; the pools, caches and
  // screens a session keeps are warm from the second run's start on, which is the baseline.
  Sample first, baseline, last;
  std::vector<size_t> recent;  // active objects at the last few run starts
  size_t firstHalfMost = 0;    // the most active objects at a run start in the soak's first half
  long runs = 0;
  double elapsed = 0;
  int code = 0;
  AutopilotTour tour;
  long missionStarts = 0;
  {
    engine::Scene scene;
    RunStarts starts;
    code = RunAutopilotSession(scene, cl, quiet ? quiet : out, commandLine.soakSeconds, GameSceneOptions{},
                               [&](GameScene&) {
                                 elapsed += kFrame;
                                 if (!starts.due) return;
                                 starts.due = false;
                                 // A mission's scene is another one: only survival runs are compared.
                                 if (tour.inCampaign) {
                                   ++missionStarts;
                                   return;
                                 }
                                 last = {elapsed, ResidentKiB(), scene.ActiveObjectCount(), scene.ObjectCount()};
                                 if (++runs == 1) first = last;
                                 if (runs == 2) baseline = last;
                                 // A run's first frame may already hold a token or power-up of its
                                 // own: the fewest of a few run starts is the count to compare.
                                 if (runs >= 2 && runs <= 4) baseline.objects = std::min(baseline.objects, last.objects);
                                 if (elapsed <= commandLine.soakSeconds / 2) firstHalfMost = std::max(firstHalfMost, last.objects);
                                 recent.push_back(last.objects);
                                 if (recent.size() > 3) recent.erase(recent.begin());
                                 if (std::getenv("TARVIK_SOAK_TRACE")) {
                                   std::fprintf(stderr, "soak: run %ld at %.0f s: %zu objects active, %zu in all, %ld KiB\n", runs,
                                                elapsed, last.objects, last.all, last.rssKiB);
                                 }
                               }, &tour);
  }
  if (quiet) std::fclose(quiet);
  engine::Log::RemoveSink(sink);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  const double hours = (last.at - baseline.at) / 3600.0;
  const double growthPerHour = hours > 0 ? static_cast<double>(last.rssKiB - baseline.rssKiB) / hours : 0.0;
  // The session ends at the time asked unless it got stuck; the frames counted here start once the
  // game scene is built (after the splash), so the whole session is the time asked.
  const double played = code == 0 ? commandLine.soakSeconds : elapsed;
  std::fprintf(out, "soak: %.0f s of game time in %.1f s of wall time (%.0fx), %ld survival runs started\n", played, wall,
               wall > 0 ? played / wall : 0.0, runs);
  std::fprintf(out,
               "soak: toured the store %d times, %d campaign missions (%ld started), the pause screen %d times (%d with the "
               "run's goal)\n",
               tour.storeVisits, tour.missionsFlown, missionStarts, tour.pauses, tour.goalsInPause);
  std::fprintf(out,
               "soak: resident memory %ld KiB at launch, %ld KiB at the first run's start, %ld KiB at the second's, %ld KiB at "
               "the last's (%+ld KiB since the second, %+.0f KiB per simulated hour)\n",
               launch.rssKiB, first.rssKiB, baseline.rssKiB, last.rssKiB, last.rssKiB - baseline.rssKiB, growthPerHour);
  std::fprintf(out,
               "soak: objects alive at the runs' start: %zu active (%zu with the pooled ones) at the first, %zu (%zu) at the "
               "second to fourth, at most %zu in the first half, %zu (%zu) at the last three\n",
               first.objects, first.all, baseline.objects, baseline.all, firstHalfMost,
               recent.empty() ? size_t{0} : *std::min_element(recent.begin(), recent.end()), last.all);
  long warned = 0, failed = 0;
  for (const auto& [kind, n] : warnings) warned += n;
  for (const auto& [kind, n] : failures) failed += n;
  std::fprintf(out, "soak: %ld warnings, %ld errors\n", warned, failed);
  for (const auto& [kind, n] : warnings) std::fprintf(out, "soak:   warning %6ld x %s\n", n, kind.c_str());
  for (const auto& [kind, n] : failures) std::fprintf(out, "soak:   error   %6ld x %s\n", n, kind.c_str());

  if (code != 0) {
    std::fprintf(stderr, "tarvik: the soak ended early (the autopilot got stuck)\n");
    return 1;
  }
  if (runs < 2) {
    std::fprintf(stderr, "tarvik: the soak started fewer than two runs; nothing to compare\n");
    return 1;
  }
  // What the player has earned changes a run's opening scene now and then (a stored power-up's
  // button, say); a leak keeps adding. The last run starts may hold no more than the first half's.
  const size_t endObjects = recent.empty() ? 0 : *std::min_element(recent.begin(), recent.end());
  if (endObjects > std::max(firstHalfMost, baseline.objects)) {
    std::fprintf(stderr, "tarvik: active objects at a run's start kept growing: %zu after the first run, at most %zu in the "
                 "first half, %zu at the end\n", baseline.objects, firstHalfMost, endObjects);
    return 1;
  }
  if (!kMemoryCheckable) std::fprintf(out, "soak: memory growth not checked under AddressSanitizer (its quarantine holds freed memory)\n");
  if (kMemoryCheckable && elapsed >= kRssCheckSeconds && growthPerHour >= kRssGrowthLimitKiBPerHour) {
    std::fprintf(stderr, "tarvik: resident memory grew %.0f KiB per simulated hour (limit %.0f)\n", growthPerHour,
                 kRssGrowthLimitKiBPerHour);
    return 1;
  }
  std::fprintf(out, "soak: passed\n");
  return 0;
}

}  // namespace tarvik::app
