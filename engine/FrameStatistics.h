#pragma once
// Frame timing as a player sees it: every frame's time from start to start and its work (without
// the wait that paces it), percentiles over the whole run, the phases of the longest frame, and the
// process's peak resident memory. The window's main loop and the scene feed it; the run prints its
// report at exit and the window's F3 overlay shows the recent frames.
//
// Percentiles come from a log-scale histogram (1 % wide buckets from 0.1 µs to about 40 s), so a
// soak of millions of frames costs the same few kilobytes as a short one.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase : int { Input, FixedSteps, Update, LateUpdate, Render, Present };
inline constexpr int kFramePhaseCount = 6;
// "input", "fixed steps", "update", "late update", "render", "present".
const char* FramePhaseName(FramePhase phase);

class FrameStatistics {
 public:
  using Clock = std::chrono::steady_clock;
  using Phases = std::array<double, kFramePhaseCount>;  // seconds

  struct Summary {
    uint64_t frames = 0;
    double seconds = 0.0;  // from the first frame's start to the last frame's end
    double fps = 0.0;
    // Start to start (what the player sees, pacing included); the first frame has no interval.
    double intervalP50 = 0.0, intervalP99 = 0.0, intervalMax = 0.0;
    // Work: the frame's own time, without the wait that paces it.
    double workP50 = 0.0, workP99 = 0.0, workMax = 0.0;
    Phases longestPhases{};  // the phases of the frame with the most work
    FramePhase longestPhase = FramePhase::Update;
    uint64_t longestFrame = 0;  // its number, from 1
    int64_t peakRssBytes = 0;
    double budget = 0.0;         // the time a frame may take at the paced rate (0: not paced)
    uint64_t overBudget = 0;     // frames whose work took longer
  };

  // The frame time the loop paces to (one refresh of the display); the report then shows the
  // headroom: the work's p99 against it, and the frames that went over.
  void SetBudget(double seconds) { budget_ = seconds; }

  // Opens a frame (the loop that owns the frame calls it; Scene::Tick opens its own when none is).
  void BeginFrame() { BeginFrameAt(Clock::now()); }
  // Ends the running phase and starts `phase` (no-op outside a frame).
  void BeginPhase(FramePhase phase) { BeginPhaseAt(phase, Clock::now()); }
  // Closes the frame and records it.
  void EndFrame() { EndFrameAt(Clock::now()); }
  bool inFrame() const { return inFrame_; }

  // The same with given times (tests replay exact frames).
  void BeginFrameAt(Clock::time_point t);
  void BeginPhaseAt(FramePhase phase, Clock::time_point t);
  void EndFrameAt(Clock::time_point t);

  Summary Summarize() const;
  // The last `kRecentFrames` frames only, percentiles exact (the overlay).
  static constexpr size_t kRecentFrames = 120;
  Summary SummarizeRecent() const;
  // Several lines, each starting with "frame stats:".
  std::string Report() const;
  // One short line per figure, for the overlay.
  static std::string OverlayText(const Summary& s);

  // Peak resident set size of this process so far, and now; 0 when unknown.
  static int64_t PeakRssBytes();
  static int64_t CurrentRssBytes();

 private:
  static constexpr int kBuckets = 2000;
  static int BucketOf(double seconds);
  static double BucketValue(int bucket);
  struct Histogram {
    std::vector<uint32_t> counts = std::vector<uint32_t>(kBuckets, 0);
    uint64_t total = 0;
    double max = 0.0;
    void Add(double seconds);
    double Percentile(double p) const;
  };

  Histogram work_, interval_;
  uint64_t frames_ = 0;
  double budget_ = 0.0;
  uint64_t overBudget_ = 0;
  bool inFrame_ = false;
  bool phaseOpen_ = false;
  FramePhase phase_ = FramePhase::Update;
  Clock::time_point frameStart_{}, phaseStart_{}, firstStart_{}, lastEnd_{}, previousStart_{};
  Phases current_{};
  Phases longest_{};
  double longestWork_ = -1.0;
  uint64_t longestFrame_ = 0;
  // Recent frames for the overlay (ring buffers): work, start since the first frame, phases.
  std::array<double, kRecentFrames> recentWork_{}, recentStart_{};
  size_t recentCount_ = 0, recentNext_ = 0;
  std::array<Phases, kRecentFrames> recentPhases_{};
};

}  // namespace engine
