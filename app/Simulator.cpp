/*
 * Measures game balance by launching this same program many times as headless autopilot children,
 * several at once, and reading what they print. Each batch of runs is a Job that moves from a
 * pending queue to the running list; when its pipe closes, the child is reaped and its text is
 * parsed into RunResults. Only after the last child has ended are the results summarised by level,
 * printed as tables and, on request, written as a CSV file and an SVG chart. Runs at a fixed level
 * and runs that follow the score share this path and are told apart by level 0.
 */
#include "app/Simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this. It is copied into each child's environment.
extern char** environ;

namespace tarvik::app {
namespace {

// Runs one child plays in a row: each child is a fresh launch (its first run is the first-launch
// run with the tutorial, which is not counted), so fewer runs per child cost more launches.
constexpr int kRunsPerChild = 10;
constexpr int kFollowLevel = 0;  // the "level" of the score-following runs
// Spacing of the samples on the level-over-time curve, and also the shortest time span that
// curve's axis shows.
constexpr double kLevelStepSeconds = 15.0;
// The autopilot lets go after 600 s; an aircraft flying straight may still outlast the missiles of
// some levels, so a child's session is bounded: a run that has not ended 15 minutes in is cut (it
// is missing from its level's count).
constexpr int kRunBoundSeconds = 900;

// One counted run. `level` is what the job asked for, while `reached` is the level the child
// printed for the run.
struct RunResult {
  int level = 0;  // 0: followed the score
  double survived = 0;
  int score = 0;
  int reached = 0;
  int tokens = 0;
  int powerUps = 0;
  int missiles = 0;  // exploded, deactivated or collided: every missile that ended in the run
  std::vector<std::pair<double, int>> levelUps;  // (seconds into the run, level reached)
};

// One child process and its batch of runs. `fd` is the read end of the child's output pipe; it and
// `pid` stay at -1 until the launch.
struct Job {
  int level = 0;
  uint32_t seed = 0;
  // Has two uses: while the job is pending it holds the number of runs wanted as text, such as
  // "10", and from the launch on it collects the child's output.
  std::string output;
  pid_t pid = -1;
  int fd = -1;
};

// Parses the child's run lines ("run K: survived S s, score X, level L, tokens T, power-ups P,
// missiles exploded E, deactivated D, collided C, ...") and its level lines ("level L at S s").
std::vector<RunResult> Parse(const Job& job) {
  std::vector<RunResult> runs;
  // Level lines come before the line of the run they belong to, so they are held here until that
  // run line claims them.
  std::vector<std::pair<double, int>> levelUps;
  size_t at = 0;
  while (at < job.output.size()) {
    size_t end = job.output.find('\n', at);
    // A last line without a newline is still read.
    if (end == std::string::npos) end = job.output.size();
    const std::string line = job.output.substr(at, end - at);
    at = end + 1;
    int level = 0;
    double seconds = 0;
    // The result counts converted values only, so 2 means both numbers were found. A run line
    // fails at its first letter and falls through to the next pattern.
    if (std::sscanf(line.c_str(), "level %d at %lf s", &level, &seconds) == 2) {
      levelUps.emplace_back(seconds, level);
      continue;
    }
    RunResult r;
    int number = 0, exploded = 0, deactivated = 0, collided = 0;
    // A line counts only when all nine numbers are read; anything else the child prints is passed
    // over. The wording must match what the headless run prints.
    if (std::sscanf(line.c_str(),
                    "run %d: survived %lf s, score %d, level %d, tokens %d, power-ups %d, missiles exploded %d, "
                    "deactivated %d, collided %d",
                    &number, &r.survived, &r.score, &r.reached, &r.tokens, &r.powerUps, &exploded, &deactivated,
                    &collided) == 9) {
      r.level = job.level;
      r.missiles = exploded + deactivated + collided;
      r.levelUps = std::move(levelUps);
      // A moved-from vector has no guaranteed content. Clearing it also keeps the uncounted first
      // run's level-ups out of the second run.
      levelUps.clear();
      // The first launch's run plays the tutorial: not a run of the level's own.
      if (number > 1) runs.push_back(std::move(r));
    }
  }
  return runs;
}

// Interpolates between the two nearest ranks, on its own sorted copy. For 10, 20, 30, 40 and p =
// 0.9 the rank is 2.7, giving 30 + 10 * 0.7 = 37. `hi` is held to the last element, which covers p
// = 1 and a single value. An empty list gives 0, so callers that must tell "no data" from zero
// check first.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double rank = p * static_cast<double>(v.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(rank));
  const size_t hi = std::min(v.size() - 1, lo + 1);
  return v[lo] + (v[hi] - v[lo]) * (rank - static_cast<double>(lo));
}

// The percentiles are seconds survived. The rates are per minute of flight over all the level's
// runs together.
struct LevelSummary {
  int level = 0;
  size_t runs = 0;
  double p10 = 0, p50 = 0, p90 = 0;
  double tokensPerMinute = 0, powerUpsPerMinute = 0, missilesPerMinute = 0;
};

// Divides totals by total time, so long runs weigh more than short ones. Runs of 60 s with 6
// tokens and 120 s with 3 give 9 / 3 = 3 a minute, not the 3.75 that averaging the two rates would
// give. Passing kFollowLevel picks the score-following runs.
LevelSummary Summarise(int level, const std::vector<RunResult>& runs) {
  LevelSummary s;
  s.level = level;
  std::vector<double> survived;
  double minutes = 0, tokens = 0, powerUps = 0, missiles = 0;
  for (const RunResult& r : runs) {
    if (r.level != level) continue;
    survived.push_back(r.survived);
    minutes += r.survived / 60.0;
    tokens += r.tokens;
    powerUps += r.powerUps;
    missiles += r.missiles;
  }
  s.runs = survived.size();
  s.p10 = Percentile(survived, 0.1);
  s.p50 = Percentile(survived, 0.5);
  s.p90 = Percentile(survived, 0.9);
  // With no runs, or no time flown, the rates stay 0 instead of dividing by zero.
  if (minutes > 0) {
    s.tokensPerMinute = tokens / minutes;
    s.powerUpsPerMinute = powerUps / minutes;
    s.missilesPerMinute = missiles / minutes;
  }
  return s;
}

// The level a score-following run had reached `t` seconds in, or 0 when it was over by then.
int LevelAt(const RunResult& r, double t) {
  // A run still counts at the very second it ended. With level-ups at 20 s (2) and 41 s (3) and 50
  // s survived, 30 s gives 2, 45 s gives 3 and 60 s gives 0.
  if (t > r.survived) return 0;
  int level = 1;
  for (const auto& [at, l] : r.levelUps) {
    if (at <= t) level = std::max(level, l);
  }
  return level;
}

// Draws two plots of 380 by 300 side by side and returns the whole document as text. The left one
// starts at x = 60 and the right one at 60 + 380 + 110 = 550, so it ends at 930 within the width
// of 960.
std::string Svg(const std::vector<LevelSummary>& levels, const std::vector<std::pair<double, std::vector<int>>>& follow) {
  const int w = 960, h = 420, left = 60, top = 40, plotW = 380, plotH = 300;
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                  std::to_string(h) + "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  char buf[512];
  // Appends a plot's title, axis lines, labels and ticks to `s`. The first block is a single
  // snprintf into 512 bytes, which would cut longer titles and break the markup; enlarge `buf`
  // with them. Tick counts must be at least 1.
  auto axis = [&](int x0, const char* title, const char* xLabel, const char* yLabel, double xMax, double yMax, int xTicks,
                  int yTicks) {
    std::snprintf(buf, sizeof buf,
                  "<text x=\"%d\" y=\"%d\" font-size=\"14\" font-weight=\"bold\">%s</text>\n"
                  "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n"
                  "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n"
                  "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%s</text>\n"
                  "<text x=\"%d\" y=\"%d\" transform=\"rotate(-90 %d %d)\" text-anchor=\"middle\">%s</text>\n",
                  x0, top - 15, title, x0, top + plotH, x0 + plotW, top + plotH, x0, top, x0, top + plotH, x0 + plotW / 2,
                  top + plotH + 35, xLabel, x0 - 40, top + plotH / 2, x0 - 40, top + plotH / 2, yLabel);
    s += buf;
    for (int i = 0; i <= xTicks; ++i) {
      const double v = xMax * i / xTicks;
      const int x = x0 + static_cast<int>(plotW * i / xTicks);
      std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%g</text>\n", x, top + plotH + 15, v);
      s += buf;
    }
    for (int i = 0; i <= yTicks; ++i) {
      const double v = yMax * i / yTicks;
      // SVG's y grows downwards, so heights are subtracted from the bottom edge, here and in `py`.
      const int y = top + plotH - static_cast<int>(plotH * i / yTicks);
      std::snprintf(buf, sizeof buf,
                    "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%g</text>\n<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#ddd\"/>\n",
                    x0 - 5, y + 4, std::round(v * 10) / 10, x0 + 1, y, x0 + plotW, y);
      s += buf;
    }
  };
  // Left: survival by level, the 10th to 90th percentile band and the median.
  double maxSurvival = 10;
  int maxLevel = 1;
  for (const auto& l : levels) {
    maxSurvival = std::max(maxSurvival, l.p90);
    maxLevel = std::max(maxLevel, l.level);
  }
  // Rounds up to a multiple of 30 so that the six ticks fall on round numbers: 95 becomes 120,
  // with ticks 20 s apart. The starting value of 10 keeps the scale above zero.
  maxSurvival = std::ceil(maxSurvival / 30.0) * 30.0;
  axis(left, "Survival at a fixed level (p10-p90, median)", "level", "seconds survived", maxLevel, maxSurvival, std::min(maxLevel, 5),
       6);
  auto px = [&](int x0, double v, double max) { return x0 + plotW * v / max; };
  auto py = [&](double v, double max) { return top + plotH - plotH * v / max; };
  std::string band, median;
  for (const auto& l : levels) {
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px(left, l.level, maxLevel), py(l.p90, maxSurvival));
    band += buf;
  }
  // The band is one closed outline: along p90 from left to right, then back along p10. Going the
  // same way twice would make the polygon cross itself.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px(left, it->level, maxLevel), py(it->p10, maxSurvival));
    band += buf;
  }
  for (const auto& l : levels) {
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px(left, l.level, maxLevel), py(l.p50, maxSurvival));
    median += buf;
  }
  s += "<polygon points=\"" + band + "\" fill=\"#9ecae1\" fill-opacity=\"0.6\" stroke=\"none\"/>\n";
  s += "<polyline points=\"" + median + "\" fill=\"none\" stroke=\"#08519c\" stroke-width=\"2\"/>\n";
  for (const auto& l : levels) {
    std::snprintf(buf, sizeof buf, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"#08519c\"/>\n", px(left, l.level, maxLevel),
                  py(l.p50, maxSurvival));
    s += buf;
  }
  // Right: the level score-following runs had reached, by time (median of the runs still flying).
  const int right = left + plotW + 110;
  // Starting at one step keeps the divisor above zero when there are no samples. Times at which
  // nobody was still flying do not stretch the axis.
  double maxT = kLevelStepSeconds;
  double maxL = 5;
  for (const auto& [t, reached] : follow) {
    if (!reached.empty()) maxT = std::max(maxT, t);
    for (int r : reached) maxL = std::max(maxL, static_cast<double>(r));
  }
  maxL = std::ceil(maxL / 5.0) * 5.0;
  axis(right, "Level reached when it follows the score", "seconds into the run", "level (median of runs still flying)", maxT,
       maxL, 5, 5);
  std::string curve;
  for (const auto& [t, reached] : follow) {
    // The median of an empty list is 0, which would pull the curve down to the axis.
    if (reached.empty()) continue;
    std::vector<double> v(reached.begin(), reached.end());
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px(right, t, maxT), py(Percentile(v, 0.5), maxL));
    curve += buf;
  }
  s += "<polyline points=\"" + curve + "\" fill=\"none\" stroke=\"#a63603\" stroke-width=\"2\"/>\n</svg>\n";
  return s;
}

}  // namespace

// Queues the batches, keeps the workers busy until all have ended, then reports. Returns 1 when a
// pipe or child cannot be made, a child fails or the CSV cannot be written. Runs that were cut are
// reported but do not change the code by themselves.
int RunSimulator(const CommandLine& commandLine, std::FILE* out) {
  const int first = commandLine.simulateFirstLevel, last = commandLine.simulateLastLevel;
  const int perLevel = commandLine.simulateRuns;
  const uint32_t seed = commandLine.seed.value_or(1u);
  std::error_code ec;
  // On Linux this link names the running executable, so the children are the same program whatever
  // the working directory or argv[0].
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "tarvik: the simulator cannot find its own program: %s\n", ec.message().c_str());
    return 1;
  }
  // Each level's runs in children of kRunsPerChild runs (plus the first launch's, not counted).
  std::deque<Job> pending;
  // The extra pass after the last level stands for the score-following runs: with levels 1-25,
  // pass 26 is queued as level 0.
  for (int level = first; level <= last + 1; ++level) {
    const int l = level == last + 1 ? kFollowLevel : level;
    // 25 runs per level become batches of 10, 10 and 5, with chunks 0, 1 and 2.
    for (int done = 0, chunk = 0; done < perLevel; done += kRunsPerChild, ++chunk) {
      Job j;
      j.level = l;
      // Depends only on the seed, level and chunk, so the same --seed gives each batch the same
      // seed on any number of workers. Seed 1, level 2, chunk 1 gives 7919 + 209458 + 1 = 217378.
      // Unsigned arithmetic wraps on large seeds.
      j.seed = seed * 7919u + static_cast<uint32_t>(l) * 104729u + static_cast<uint32_t>(chunk);
      j.output = std::to_string(std::min(kRunsPerChild, perLevel - done));  // runs wanted, until started
      pending.push_back(std::move(j));
    }
  }
  // hardware_concurrency may return 0 when the count is unknown; at least one worker is needed or
  // the loop would never start a job.
  const size_t workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<Job> running;
  // Filled in the order children finish, so the CSV rows need not be in level order.
  std::vector<RunResult> results;
  const auto start = std::chrono::steady_clock::now();
  size_t failedChildren = 0;
  while (!pending.empty() || !running.empty()) {
    while (!pending.empty() && running.size() < workers) {
      Job j = std::move(pending.front());
      pending.pop_front();
      // One more than wanted, to make up for the first-launch run that Parse drops.
      const int runs = std::stoi(j.output) + 1;
      j.output.clear();
      int fds[2];
      // Close-on-exec keeps the pipe ends out of children started later. A write end held by a
      // sibling would keep this pipe from reporting its end, which is how a finished child is
      // noticed.
      if (::pipe2(fds, O_CLOEXEC) != 0) return 1;
      // The frame limit covers the child's whole session, not each run: 11 runs get 11 * 900 * 60
      // = 594000 frames.
      std::vector<std::string> args = {self.string(), "--headless", "--autopilot", "--runs", std::to_string(runs),
                                       "--continue", "decline", "--seed", std::to_string(j.seed), "--frames",
                                       std::to_string(runs * kRunBoundSeconds * 60)};
      if (j.level != kFollowLevel) args.insert(args.end(), {"--level", std::to_string(j.level)});
      std::vector<char*> argv;
      // These pointers refer to the strings in `args`, which must not change or go away until the
      // spawn. `env` is likewise completed before `envp` is taken.
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      // The child's output goes into the pipe and its error output is discarded. The duplicate
      // does not inherit close-on-exec, so it stays open in the child.
      posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      // The level trace only for the score-following runs.
      std::vector<std::string> env;
      for (char** e = environ; *e; ++e) env.emplace_back(*e);
      if (j.level == kFollowLevel) env.emplace_back("TARVIK_LEVEL_TRACE=1");
      std::vector<char*> envp;
      for (auto& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      const int rc = posix_spawn(&j.pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
      // The parent then closes its own write end; as long as that stayed open, reading would never
      // reach the end of the output.
      posix_spawn_file_actions_destroy(&actions);
      ::close(fds[1]);
      // posix_spawn returns the error number itself, so `rc` and not errno is what gets printed.
      if (rc != 0) {
        ::close(fds[0]);
        std::fprintf(stderr, "tarvik: cannot start a simulator worker: %s\n", std::strerror(rc));
        return 1;
      }
      j.fd = fds[0];
      running.push_back(std::move(j));
    }
    std::vector<pollfd> polls;
    // Built afresh each round in the order of `running`, so index i means the same child in both
    // lists.
    for (const Job& j : running) polls.push_back({j.fd, POLLIN, 0});
    ::poll(polls.data(), polls.size(), 1000);
    // Goes backwards because a finished job is erased on the way; the lower indexes still match
    // `polls`.
    for (size_t i = running.size(); i-- > 0;) {
      // A child that has ended with an empty pipe may report only a hang-up, so that must lead to
      // the read as well.
      if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[8192];
      // Takes at most one buffer per child and round; what is left makes the next poll return at
      // once.
      const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        running[i].output.append(buffer, static_cast<size_t>(n));
        continue;
      }
      ::close(running[i].fd);
      int status = 0;
      ::waitpid(running[i].pid, &status, 0);
      // A child ended by a signal counts as failed too. Its finished runs are still parsed and
      // kept.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedChildren;
      for (RunResult& r : Parse(running[i])) results.push_back(std::move(r));
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<LevelSummary> levels;
  std::fprintf(out, "simulated %zu runs (%d per level, levels %d-%d, and %d following the score) in %.1f s on %zu workers\n",
               results.size(), perLevel, first, last, perLevel, wall, workers);
  std::fprintf(out, "level  runs  survived p10    p50    p90   tokens/min  power-ups/min  missiles/min\n");
  for (int level = first; level <= last; ++level) {
    levels.push_back(Summarise(level, results));
    const LevelSummary& s = levels.back();
    std::fprintf(out, "%5d  %4zu  %9.1f  %6.1f  %6.1f  %10.2f  %13.2f  %12.2f\n", s.level, s.runs, s.p10, s.p50, s.p90,
                 s.tokensPerMinute, s.powerUpsPerMinute, s.missilesPerMinute);
  }
  const LevelSummary follow = Summarise(kFollowLevel, results);
  std::fprintf(out, "score  %4zu  %9.1f  %6.1f  %6.1f  %10.2f  %13.2f  %12.2f   (level following the score)\n", follow.runs,
               follow.p10, follow.p50, follow.p90, follow.tokensPerMinute, follow.powerUpsPerMinute, follow.missilesPerMinute);
  std::vector<std::pair<double, std::vector<int>>> reached;
  // Samples every 15 s up to the 90th percentile, so a few very long runs do not stretch the
  // curve: a p90 of 50 s gives 0, 15, 30 and 45.
  for (double t = 0; t <= std::max(follow.p90, kLevelStepSeconds); t += kLevelStepSeconds) {
    std::vector<int> at;
    for (const RunResult& r : results) {
      // Level 0 means the run was already over, so each sample holds only the runs still flying.
      if (r.level == kFollowLevel && LevelAt(r, t) > 0) at.push_back(LevelAt(r, t));
    }
    reached.emplace_back(t, at);
  }
  std::fprintf(out, "level reached when following the score (median, p10-p90 of the runs still flying):\n");
  for (const auto& [t, at] : reached) {
    if (at.empty()) continue;
    std::vector<double> v(at.begin(), at.end());
    std::fprintf(out, "  %5.0f s: level %4.1f (%.0f-%.0f), %zu runs flying\n", t, Percentile(v, 0.5), Percentile(v, 0.1),
                 Percentile(v, 0.9), at.size());
  }
  // The levels from first to last plus the score-following group: 10 runs each for levels 1-25
  // makes 10 * 26 = 260.
  const size_t wanted = static_cast<size_t>(perLevel) * static_cast<size_t>(last - first + 2);
  if (results.size() < wanted) {
    std::fprintf(out, "%zu runs did not end within the bound of %d s per run and were cut\n", wanted - results.size(),
                 kRunBoundSeconds);
  }
  if (failedChildren > 0) std::fprintf(stderr, "tarvik: %zu simulator workers failed\n", failedChildren);

  if (!commandLine.simulateOut.empty()) {
    std::ofstream csv(commandLine.simulateOut);
    csv << "level,survived_seconds,score,level_reached,tokens,power_ups,missiles\n";
    for (const RunResult& r : results) {
      csv << (r.level == kFollowLevel ? std::string("score") : std::to_string(r.level)) << ',' << r.survived << ','
          << r.score << ',' << r.reached << ',' << r.tokens << ',' << r.powerUps << ',' << r.missiles << '\n';
    }
    std::filesystem::path chart = commandLine.simulateOut;
    // The chart goes beside the table under the same name, so balance.csv gets balance.svg.
    chart.replace_extension(".svg");
    std::ofstream(chart) << Svg(levels, reached);
    if (!csv) {
      std::fprintf(stderr, "tarvik: cannot write %s\n", commandLine.simulateOut.c_str());
      return 1;
    }
    std::fprintf(out, "wrote %s and %s\n", commandLine.simulateOut.c_str(), chart.c_str());
  }
  return failedChildren > 0 ? 1 : 0;
}

}  // namespace tarvik::app
