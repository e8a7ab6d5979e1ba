/*
 * Times frames and their phases from the clock readings it is given, and sums them up as rates,
 * percentiles and the longest frame. A frame is opened, its phases are begun one after another,
 * and closing it feeds both a histogram over the whole run and a ring of the latest frames. Work
 * is the time from a frame's start to its end, while an interval runs from one start to the next.
 * Summaries of the run read the histograms, those of recent frames read the ring, and the text
 * functions format either.
 */
#include "engine/FrameStatistics.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

constexpr double kSmallest = 1e-7;  // the first bucket's lower edge, seconds
// Each bucket is 1 % wider than the one before. BucketOf and BucketValue must share this step, as
// one undoes the other.
const double kLogStep = std::log(1.01);

double Seconds(FrameStatistics::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Nearest-rank percentile of a sorted list.
double Rank(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  // With 10 values, p 0.5 gives rank 5 and p 0.99 gives ceil(9.9) = 10, the last. The clamp turns
  // the rank 0 of p = 0 into 1, so the index below cannot wrap.
  size_t i = size_t(std::ceil(p * double(sorted.size())));
  i = std::clamp<size_t>(i, 1, sorted.size());
  return sorted[i - 1];
}

FramePhase Largest(const FrameStatistics::Phases& phases) {
  int best = 0;
  for (int i = 1; i < kFramePhaseCount; ++i) {
    // The strict comparison gives a tie to the earlier phase, and the first phase when no time was
    // recorded.
    if (phases[size_t(i)] > phases[size_t(best)]) best = i;
  }
  return FramePhase(best);
}

std::string Ms(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, seconds < 0.001 ? "%.3f" : "%.2f", seconds * 1000.0);
  return buf;
}

std::string Mb(int64_t bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
  return buf;
}

}  // namespace

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::FixedSteps: return "fixed steps";
    case FramePhase::Update: return "update";
    case FramePhase::LateUpdate: return "late update";
    case FramePhase::Render: return "render";
    case FramePhase::Present: return "present";
  }
  return "?";
}

// Maps a time to its bucket on the logarithmic scale. For 0.01 s, ln(100000) / ln(1.01) is about
// 1157.04, so bucket 1157 before clamping; BucketValue(1157) gives back about 10.046 ms.
int FrameStatistics::BucketOf(double seconds) {
  // Written as a negation so that NaN lands in bucket 0 too, along with zero and negative times,
  // for which the logarithm is no use.
  if (!(seconds > kSmallest)) return 0;
  int b = int(std::log(seconds / kSmallest) / kLogStep);
  return std::clamp(b, 0, kBuckets - 1);
}

double FrameStatistics::BucketValue(int bucket) {
  // The bucket's middle (geometric), so a reading is within half a percent of the truth.
  return kSmallest * std::exp((double(bucket) + 0.5) * kLogStep);
}

void FrameStatistics::Histogram::Add(double seconds) {
  ++counts[size_t(BucketOf(seconds))];
  ++total;
  // Kept exactly, beside the rounded buckets, because Percentile() uses it as a ceiling.
  max = std::max(max, seconds);
}

double FrameStatistics::Histogram::Percentile(double p) const {
  if (total == 0) return 0.0;
  uint64_t rank = std::clamp<uint64_t>(uint64_t(std::ceil(p * double(total))), 1, total);
  uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += counts[size_t(b)];
    // A bucket's middle can lie above every time in it: a single 10 ms sample would read as 10.046
    // ms without the cap.
    if (seen >= rank) return std::min(BucketValue(b), max);
  }
  return max;
}

void FrameStatistics::BeginFrameAt(Clock::time_point t) {
  // A frame left open is closed at this moment. This has to come before the start times below are
  // overwritten, since EndFrameAt measures from them.
  if (inFrame_) EndFrameAt(t);
  // frames_ counts finished frames, so it is 0 only at the first start. That start has no
  // predecessor, and n starts therefore give n - 1 intervals.
  if (frames_ == 0) firstStart_ = t;
  else interval_.Add(Seconds(t - previousStart_));
  previousStart_ = t;
  frameStart_ = t;
  current_ = {};
  inFrame_ = true;
  phaseOpen_ = false;
}

// A phase lasts until the next one begins or the frame ends, and one entered twice adds up. In a
// frame from 0 to 9 ms with Update at 2 and Render at 5, Update gets 3 ms and Render 4; the first
// 2 ms count as work but belong to no phase.
void FrameStatistics::BeginPhaseAt(FramePhase phase, Clock::time_point t) {
  if (!inFrame_) return;
  if (phaseOpen_) current_[size_t(phase_)] += Seconds(t - phaseStart_);
  phase_ = phase;
  phaseStart_ = t;
  phaseOpen_ = true;
}

void FrameStatistics::EndFrameAt(Clock::time_point t) {
  // Makes a second call harmless: a frame is counted once.
  if (!inFrame_) return;
  if (phaseOpen_) current_[size_t(phase_)] += Seconds(t - phaseStart_);
  inFrame_ = false;
  phaseOpen_ = false;
  const double work = Seconds(t - frameStart_);
  work_.Add(work);
  ++frames_;
  if (budget_ > 0.0 && work > budget_) ++overBudget_;
  lastEnd_ = t;
  // Of equally long frames the first is kept. Its number counts from 1, since frames_ was raised
  // above.
  if (work > longestWork_) {
    longestWork_ = work;
    longest_ = current_;
    longestFrame_ = frames_;
  }
  // The three arrays share one index, so they must be written together before it moves on; once
  // the ring is full, the oldest frame is overwritten.
  recentWork_[recentNext_] = work;
  recentStart_[recentNext_] = Seconds(frameStart_ - firstStart_);
  recentPhases_[recentNext_] = current_;
  recentNext_ = (recentNext_ + 1) % kRecentFrames;
  recentCount_ = std::min(recentCount_ + 1, kRecentFrames);
}

FrameStatistics::Summary FrameStatistics::Summarize() const {
  Summary s;
  s.frames = frames_;
  if (frames_ > 0) s.seconds = Seconds(lastEnd_ - firstStart_);
  s.fps = s.seconds > 0.0 ? double(frames_) / s.seconds : 0.0;
  s.budget = budget_;
  s.overBudget = overBudget_;
  s.intervalP50 = interval_.Percentile(0.5);
  s.intervalP99 = interval_.Percentile(0.99);
  s.intervalMax = interval_.max;
  s.workP50 = work_.Percentile(0.5);
  s.workP99 = work_.Percentile(0.99);
  s.workMax = work_.max;
  s.longestPhases = longest_;
  s.longestPhase = Largest(longest_);
  s.longestFrame = longestFrame_;
  s.peakRssBytes = PeakRssBytes();
  return s;
}

// Works on sorted copies of the ring, so its percentiles are exact where Summarize() gives bucket
// values. The budget, the count over it and the longest frame's number are not filled in here.
FrameStatistics::Summary FrameStatistics::SummarizeRecent() const {
  Summary s;
  s.frames = recentCount_;
  s.peakRssBytes = PeakRssBytes();
  if (recentCount_ == 0) return s;
  // The ring holds each frame's start (from the first frame's start): intervals are differences.
  std::vector<double> work, starts, intervals;
  // Until the ring is full this is 0; afterwards it is the slot to be written next. Adding
  // kRecentFrames first keeps the unsigned subtraction from wrapping.
  size_t oldest = (recentNext_ + kRecentFrames - recentCount_) % kRecentFrames;
  size_t longestAt = oldest;
  for (size_t i = 0; i < recentCount_; ++i) {
    size_t at = (oldest + i) % kRecentFrames;
    work.push_back(recentWork_[at]);
    starts.push_back(recentStart_[at]);
    if (recentWork_[at] > recentWork_[longestAt]) longestAt = at;
  }
  // Relies on starts being in time order, which is why the walk begins at the oldest slot.
  for (size_t i = 1; i < starts.size(); ++i) intervals.push_back(starts[i] - starts[i - 1]);
  double span = starts.size() > 1 ? starts.back() - starts.front() : 0.0;
  s.seconds = span;
  // Counts intervals, not frames: 61 starts spread over one second make 60 fps.
  s.fps = span > 0.0 ? double(starts.size() - 1) / span : 0.0;
  std::sort(work.begin(), work.end());
  std::sort(intervals.begin(), intervals.end());
  s.workP50 = Rank(work, 0.5);
  s.workP99 = Rank(work, 0.99);
  s.workMax = work.back();
  s.intervalP50 = Rank(intervals, 0.5);
  s.intervalP99 = Rank(intervals, 0.99);
  s.intervalMax = intervals.empty() ? 0.0 : intervals.back();
  s.longestPhases = recentPhases_[longestAt];
  s.longestPhase = Largest(s.longestPhases);
  return s;
}

std::string FrameStatistics::Report() const {
  const Summary s = Summarize();
  char line[256];
  std::string out;
  std::snprintf(line, sizeof line, "frame stats: %llu frames in %.3f s, %.1f fps\n", static_cast<unsigned long long>(s.frames), s.seconds,
                s.fps);
  out += line;
  out += "frame stats: frame time (start to start) p50 " + Ms(s.intervalP50) + " ms, p99 " + Ms(s.intervalP99) + " ms, max " +
         Ms(s.intervalMax) + " ms\n";
  out += "frame stats: frame work (without pacing) p50 " + Ms(s.workP50) + " ms, p99 " + Ms(s.workP99) + " ms, max " +
         Ms(s.workMax) + " ms\n";
  if (s.frames > 0) {
    out += "frame stats: longest frame " + Ms(s.workMax) + " ms (frame " + std::to_string(s.longestFrame) + "), mostly " +
           FramePhaseName(s.longestPhase) + " (";
    for (int i = 0; i < kFramePhaseCount; ++i) {
      if (i > 0) out += ", ";
      out += std::string(FramePhaseName(FramePhase(i))) + " " + Ms(s.longestPhases[size_t(i)]);
    }
    out += " ms)\n";
  }
  // Skipped without a budget, as the rate and the percentage both divide by it. A p99 of 5 ms
  // against a budget of 10 ms prints as 100 Hz and 50 %.
  if (s.budget > 0.0 && s.frames > 0) {
    std::snprintf(line, sizeof line,
                  "frame stats: headroom: work p99 %s ms of the %s ms a frame has at %.0f Hz (%.0f %%), %llu frames over it\n",
                  Ms(s.workP99).c_str(), Ms(s.budget).c_str(), 1.0 / s.budget, s.workP99 / s.budget * 100.0,
                  static_cast<unsigned long long>(s.overBudget));
    out += line;
  }
  out += "frame stats: peak RSS " + Mb(s.peakRssBytes) + "\n";
  return out;
}

std::string FrameStatistics::OverlayText(const Summary& s) {
  char fps[64];
  std::snprintf(fps, sizeof fps, "%.0f fps", s.fps);
  std::string out = fps;
  out += "\nframe p50 " + Ms(s.intervalP50) + "  p99 " + Ms(s.intervalP99) + "  max " + Ms(s.intervalMax) + " ms";
  out += "\nwork p50 " + Ms(s.workP50) + "  p99 " + Ms(s.workP99) + "  max " + Ms(s.workMax) + " ms";
  // Shows the time of the largest phase within the longest frame, not the length of the whole
  // frame.
  out += "\nlongest: " + std::string(FramePhaseName(s.longestPhase)) + " " + Ms(s.longestPhases[size_t(s.longestPhase)]) + " ms";
  const int64_t now = CurrentRssBytes();
  // The summary's peak was read earlier than the current value, so memory may have grown past it
  // since; taking the larger keeps the peak from showing below the present size.
  out += "\nRSS " + Mb(now) + " (peak " + Mb(std::max(now, s.peakRssBytes)) + ")";
  return out;
}

int64_t FrameStatistics::PeakRssBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return int64_t(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

int64_t FrameStatistics::CurrentRssBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // The first two fields of statm are total and resident size in pages, hence the multiplication.
  // A failed read gives 0.
  return int64_t(resident) * int64_t(sysconf(_SC_PAGESIZE));
}

}  // namespace engine
