#include "server/src/VerifierPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "common/Base64.h"
#include "server/src/Log.h"

extern char** environ;

namespace tarvik::server {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The longest answer line a worker may write; anything longer is a broken worker.
constexpr size_t kMaxLine = 4096;

// What a worker inherits of the service's environment: enough for the program to run (and for
// sanitizer builds to be configured), never the service's credentials.
constexpr const char* kPassedEnvironment[] = {"PATH", "HOME", "LANG", "LC_ALL", "TMPDIR",
                                              "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

std::optional<int64_t> Number(std::string_view text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::vector<std::string_view> Words(std::string_view line, size_t max) {
  std::vector<std::string_view> out;
  while (!line.empty() && out.size() + 1 < max) {
    const auto space = line.find(' ');
    out.push_back(line.substr(0, space));
    if (space == std::string_view::npos) return out;
    line.remove_prefix(space + 1);
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// A worker's words as they may be kept and shown: printable ASCII, at most `max` bytes.
std::string Printable(std::string_view text, size_t max) {
  std::string out;
  for (char c : text.substr(0, max)) out += c >= 0x20 && c < 0x7f ? c : '?';
  return out;
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                  strsignal(WTERMSIG(status)) + ")";
  return "stopped";
}

// CPU seconds a process has used (user + system), from /proc; -1 when unknown.
double CpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14 || i == 15) ticks += std::atof(f.c_str());
  }
  const long hz = ::sysconf(_SC_CLK_TCK);
  return hz > 0 ? ticks / static_cast<double>(hz) : -1;
}

}  // namespace

// One worker process and the two pipes to it.
class VerifierPool::Worker {
 public:
  Worker(const VerifierSettings& settings, int stopFd) : settings_(settings), stopFd_(stopFd) {}
  ~Worker() { Kill(); }

  bool Alive() const { return pid_ > 0; }

  bool Spawn(std::string& error) {
    int in[2], out[2], exec[2];
    // The exec's outcome: the child writes errno here when execve fails; the pipe closes by
    // itself (close-on-exec) when it succeeds. A missing or broken command then costs no run an
    // attempt.
    if (::pipe2(exec, O_CLOEXEC) != 0) {
      error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    if (::pipe2(in, O_CLOEXEC) != 0) {
      ::close(exec[0]);
      ::close(exec[1]);
      error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
      error = std::string("pipe: ") + std::strerror(errno);
      ::close(in[0]);
      ::close(in[1]);
      ::close(exec[0]);
      ::close(exec[1]);
      return false;
    }
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<std::string> env;
    for (const char* name : kPassedEnvironment) {
      if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string command = settings_.command, flag = "--verify-worker";
    char* argv[] = {command.data(), flag.data(), nullptr};
    rlimit cpu{};
    ::getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = static_cast<rlim_t>(CpuBudgetSeconds());
    if (cpu.rlim_max != RLIM_INFINITY && cpu.rlim_cur > cpu.rlim_max) cpu.rlim_cur = cpu.rlim_max;
    const rlim_t bytes = static_cast<rlim_t>(settings_.memoryMb) * 1024 * 1024;
    const rlimit memory{bytes, bytes};
    const rlimit noCore{0, 0};
    const pid_t parent = ::getpid();
    long maxFd = ::sysconf(_SC_OPEN_MAX);
    if (maxFd < 0 || maxFd > 65536) maxFd = 65536;

    const pid_t pid = ::fork();
    if (pid < 0) {
      error = std::string("fork: ") + std::strerror(errno);
      for (int fd : {in[0], in[1], out[0], out[1], exec[0], exec[1]}) ::close(fd);
      return false;
    }
    if (pid == 0) {
      // The child: stdin and stdout are the pipes, stderr stays the service's log; no other
      // descriptor of the service (sockets, the database) crosses the exec.
      // Its own process group, so that a kill takes whatever it started too.
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
      if (::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(exec[1], 3) < 0) ::_exit(127);
      ::fcntl(3, F_SETFD, FD_CLOEXEC);
      if (::syscall(SYS_close_range, 4U, ~0U, 0U) != 0) {
        for (long fd = 4; fd < maxFd; ++fd) ::close(static_cast<int>(fd));
      }
      ::setrlimit(RLIMIT_CPU, &cpu);
      if (bytes > 0) ::setrlimit(RLIMIT_AS, &memory);
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::execve(argv[0], argv, envp.data());
      const int code = errno;
      [[maybe_unused]] const auto written = ::write(3, &code, sizeof code);
      ::_exit(127);
    }
    ::close(exec[1]);
    int code = 0;
    ssize_t got;
    while ((got = ::read(exec[0], &code, sizeof code)) < 0 && errno == EINTR) {
    }
    ::close(exec[0]);
    if (got > 0) {
      error = std::string("cannot run it: ") + std::strerror(code);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      int status = 0;
      ::waitpid(pid, &status, 0);
      return false;
    }
    ::setpgid(pid, pid);  // also from here, so a kill right after the fork reaches the group
    ::close(in[0]);
    ::close(out[1]);
    pid_ = pid;
    toWorker_ = in[1];
    fromWorker_ = out[0];
    ::fcntl(toWorker_, F_SETFL, ::fcntl(toWorker_, F_GETFL) | O_NONBLOCK);
    ::fcntl(fromWorker_, F_SETFL, ::fcntl(fromWorker_, F_GETFL) | O_NONBLOCK);
    buffered_.clear();
    return true;
  }

  // The whole budget of one run in CPU seconds: the wall-clock deadline is the real limit, this
  // is the backstop should the supervisor itself be held up.
  int64_t CpuBudgetSeconds() const { return (settings_.timeoutMs + 999) / 1000 + 2; }

  // Before each run: the soft CPU limit becomes what the worker used so far plus one run's budget.
  void LimitCpuForNextRun() {
    const double used = CpuSecondsOf(pid_);
    if (used < 0) return;
    rlimit old{};
    if (::prlimit(pid_, RLIMIT_CPU, nullptr, &old) != 0) return;
    rlimit next = old;
    next.rlim_cur = static_cast<rlim_t>(used) + 1 + static_cast<rlim_t>(CpuBudgetSeconds());
    if (old.rlim_max != RLIM_INFINITY && next.rlim_cur > old.rlim_max) next.rlim_cur = old.rlim_max;
    ::prlimit(pid_, RLIMIT_CPU, &next, nullptr);
  }

  enum class Outcome { Answered, TimedOut, Closed, Stopped };

  // Writes `request` and reads one answer line, all before `deadline`.
  Outcome Exchange(std::string_view request, SteadyClock::time_point deadline, std::string& line) {
    while (!request.empty()) {
      const ssize_t n = ::write(toWorker_, request.data(), request.size());
      if (n > 0) {
        request.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return Outcome::Closed;  // EPIPE: it died
      if (const auto o = Wait(toWorker_, POLLOUT, deadline); o) return *o;
    }
    for (;;) {
      if (const auto newline = buffered_.find('\n'); newline != std::string::npos) {
        line = buffered_.substr(0, newline);
        buffered_.erase(0, newline + 1);
        return Outcome::Answered;
      }
      if (buffered_.size() > kMaxLine) {
        line = buffered_.substr(0, 200);
        return Outcome::Answered;  // not a line the protocol has: refused as unreadable
      }
      char chunk[4096];
      const ssize_t n = ::read(fromWorker_, chunk, sizeof chunk);
      if (n > 0) {
        buffered_.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n == 0) return Outcome::Closed;
      if (errno != EAGAIN && errno != EINTR) return Outcome::Closed;
      if (const auto o = Wait(fromWorker_, POLLIN, deadline); o) return *o;
    }
  }

  // Ends the worker at once and says how it ended.
  std::string Kill() {
    if (pid_ <= 0) return {};
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    return Reap();
  }

  // Closes the worker's input; it exits by itself within `graceMs`, or is killed.
  void Close(int64_t graceMs) {
    if (pid_ <= 0) return;
    ::close(toWorker_);
    toWorker_ = -1;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(graceMs);
    for (;;) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) break;
      if (SteadyClock::now() >= deadline) break;
      ::usleep(10'000);
    }
    Reap();
  }

  // Waits for a worker whose output closed (it exits at once, or is made to) and says how it
  // ended; whatever it started goes with it.
  std::string Reap() {
    if (pid_ <= 0) return {};
    for (int i = 0; i < 100; ++i) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) break;
      ::usleep(5'000);
    }
    ::kill(-pid_, SIGKILL);  // the leader is not reaped yet, so its group id is still its own
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    CloseFds();
    return Describe(status);
  }

 private:
  // Nothing when `fd` is ready; else why the wait ended.
  std::optional<Outcome> Wait(int fd, short events, SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) return Outcome::TimedOut;
    pollfd p[2] = {{fd, events, 0}, {stopFd_, POLLIN, 0}};
    const int n = ::poll(p, 2, static_cast<int>(std::min<int64_t>(left, 1'000'000)));
    if (n < 0 && errno != EINTR) return Outcome::Closed;
    if (p[1].revents != 0) return Outcome::Stopped;
    return std::nullopt;  // ready, hung up (the read or write says which), or time to look again
  }

  void CloseFds() {
    if (toWorker_ >= 0) ::close(toWorker_);
    if (fromWorker_ >= 0) ::close(fromWorker_);
    toWorker_ = fromWorker_ = -1;
    buffered_.clear();
  }

  const VerifierSettings& settings_;
  int stopFd_;
  pid_t pid_ = -1;
  int toWorker_ = -1, fromWorker_ = -1;
  std::string buffered_;
};

std::string CompareVerdict(const RunStatus& posted, int64_t score, int64_t survivalMillis, int64_t gameModeId,
                           int64_t dailyDay) {
  std::string out;
  auto add = [&](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (gameModeId != posted.gameModeId) {
    add("the record is a run of game mode " + std::to_string(gameModeId) + ", posted as " + std::to_string(posted.gameModeId));
  }
  if (dailyDay != posted.dailyDay) {
    add("the record is of daily day " + std::to_string(dailyDay) + ", posted as " + std::to_string(posted.dailyDay));
  }
  if (score != posted.score) add("the replay scores " + std::to_string(score) + ", not the posted " + std::to_string(posted.score));
  if (survivalMillis != posted.survivalMillis) {
    add("the replay survives " + std::to_string(survivalMillis) + " ms, not the posted " + std::to_string(posted.survivalMillis));
  }
  return out;
}

VerifierPool::VerifierPool(Store& store, const Clock& clock, VerifierSettings settings,
                           std::function<void(const ClaimedRun&)> onVerified)
    : store_(store), clock_(clock), settings_(std::move(settings)), onVerified_(std::move(onVerified)) {
  // Names this instance's leases: unique across instances and restarts.
  char host[256] = "host";
  ::gethostname(host, sizeof host - 1);
  std::random_device rd;
  ownerPrefix_ = std::string(host) + ":" + std::to_string(::getpid()) + ":" + std::to_string(rd()) + "/";
}

VerifierPool::~VerifierPool() { Stop(); }

void VerifierPool::Start() {
  if (settings_.command.empty() || !threads_.empty()) return;
  ::signal(SIGPIPE, SIG_IGN);
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  stopping_ = false;
  for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this, i] { Loop(i); });
  LogLine("[VerifierPool]: {Start} " + std::to_string(settings_.workers) + " verifiers of " + settings_.command);
}

void VerifierPool::Stop() {
  if (threads_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(stopPipe_[1], &byte, 1);
  for (auto& t : threads_) t.join();
  threads_.clear();
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
  stopPipe_[0] = stopPipe_[1] = -1;
}

void VerifierPool::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  wake_.notify_one();
}

VerifierPool::Counts VerifierPool::Totals() const {
  return {verified_.load(), refused_.load(), failedAttempts_.load(), workersStarted_.load()};
}

std::string VerifierPool::MetricsText() const {
  const auto c = Totals();
  std::string out;
  auto counter = [&](const char* name, const char* help, uint64_t value) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " counter\n" + name + " " +
           std::to_string(value) + "\n";
  };
  counter("tarvik_runs_verified_total", "Runs this instance's verifiers verified.", c.verified);
  counter("tarvik_runs_refused_total", "Runs this instance's verifiers refused.", c.refused);
  counter("tarvik_verifier_failed_attempts_total", "Replays that timed out, crashed or broke the protocol.", c.failedAttempts);
  counter("tarvik_verifier_workers_started_total", "Worker processes started (the first ones and every respawn).",
          c.workersStarted);
  try {
    out += "# HELP tarvik_runs_pending Runs waiting for a verifier (every instance's).\n# TYPE tarvik_runs_pending gauge\n"
           "tarvik_runs_pending " + std::to_string(store_.CountPendingRuns()) + "\n";
  } catch (const StoreError&) {
    // The scrape goes on without it; the storage errors show elsewhere.
  }
  return out;
}

bool VerifierPool::WaitIdle(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  const uint64_t seen = wakes_;
  wake_.wait_for(lock, wait, [&] { return stopping_.load() || wakes_ != seen; });
  return !stopping_;
}

void VerifierPool::Loop(int index) {
  const std::string owner = ownerPrefix_ + std::to_string(index);
  Worker worker(settings_, stopPipe_[0]);
  auto lastComplaint = SteadyClock::now() - std::chrono::hours(1);
  auto complain = [&](const std::string& line) {
    // A broken command or database would otherwise fill the log once a second.
    if (SteadyClock::now() - lastComplaint < std::chrono::minutes(1)) return;
    lastComplaint = SteadyClock::now();
    LogLine(line);
  };
  while (!stopping_) {
    if (!worker.Alive()) {
      std::string error;
      if (!worker.Spawn(error)) {
        complain("[VerifierPool]: {Loop} cannot start " + settings_.command + ": " + error);
        WaitIdle(std::chrono::seconds(1));
        continue;
      }
      ++workersStarted_;
    }
    std::optional<ClaimedRun> claim;
    try {
      const int64_t now = clock_.NowMicros();
      // The lease outlasts the replay's deadline and the verdict's commit; should this instance
      // die, another takes the run once it runs out.
      claim = store_.ClaimRun(owner, now, now + (settings_.timeoutMs + 30'000) * 1000);
    } catch (const StoreError& e) {
      complain(std::string("[VerifierPool]: {Loop} cannot take a run: ") + e.what());
      WaitIdle(std::chrono::seconds(1));
      continue;
    }
    if (!claim) {
      WaitIdle(std::chrono::milliseconds(settings_.idleWaitMs));
      continue;
    }
    try {
      Verify(worker, owner, *claim);
    } catch (const StoreError& e) {
      // The verdict was not stored; the lease runs out and the run is taken again.
      complain(std::string("[VerifierPool]: {Loop} cannot store a verdict: ") + e.what());
    }
  }
  worker.Close(1000);
}

void VerifierPool::Fail(const std::string& owner, const ClaimedRun& claim, const std::string& reason) {
  ++failedAttempts_;
  const std::string attempt = "attempt " + std::to_string(claim.run.attempts) + " of " + std::to_string(settings_.maxAttempts);
  LogLine("[VerifierPool]: {Verify} run " + std::to_string(claim.run.id) + ", " + attempt + ": " + reason);
  if (claim.run.attempts >= settings_.maxAttempts) {
    if (store_.FinishRun(claim.run.id, owner,
                         {false, "not verified in " + std::to_string(settings_.maxAttempts) + " attempts: " + reason,
                          clock_.NowMicros()})) {
      ++refused_;
    }
    return;
  }
  store_.ReleaseRun(claim.run.id, owner, attempt + " failed: " + reason, true);
}

void VerifierPool::Verify(Worker& worker, const std::string& owner, const ClaimedRun& claim) {
  const int64_t id = claim.run.id;
  if (claim.run.attempts > settings_.maxAttempts) {
    // Its last attempt's instance died with it.
    if (store_.FinishRun(id, owner, {false, "not verified in " + std::to_string(settings_.maxAttempts) + " attempts: " +
                                               claim.run.reason, clock_.NowMicros()})) {
      ++refused_;
    }
    return;
  }
  const auto bytes = common::Base64Decode(claim.recordBase64);
  if (!bytes) {
    if (store_.FinishRun(id, owner, {false, "the stored record is damaged", clock_.NowMicros()})) ++refused_;
    return;
  }
  worker.LimitCpuForNextRun();
  const std::string request = "RUN " + std::to_string(id) + " " + std::to_string(bytes->size()) + "\n" + *bytes;
  std::string line;
  const auto outcome =
      worker.Exchange(request, SteadyClock::now() + std::chrono::milliseconds(settings_.timeoutMs), line);
  switch (outcome) {
    case Worker::Outcome::Stopped:
      worker.Kill();
      store_.ReleaseRun(id, owner, claim.run.reason, false);
      return;
    case Worker::Outcome::TimedOut:
      worker.Kill();
      return Fail(owner, claim, "the verifier took longer than " + std::to_string(settings_.timeoutMs) + " ms");
    case Worker::Outcome::Closed:
      return Fail(owner, claim, "the verifier " + worker.Reap() + " during the replay");
    case Worker::Outcome::Answered:
      break;
  }
  const auto words = Words(line, 7);
  const bool ours = words.size() >= 2 && Number(words[1]) == id;
  if (ours && words[0] == "VERIFIED" && words.size() == 6) {
    const auto score = Number(words[2]), millis = Number(words[3]), mode = Number(words[4]), day = Number(words[5]);
    if (score && millis && mode && day) {
      const std::string differences = CompareVerdict(claim.run, *score, *millis, *mode, *day);
      const RunVerdict verdict{differences.empty(), differences, clock_.NowMicros()};
      if (store_.FinishRun(id, owner, verdict)) {
        if (verdict.verified) {
          ++verified_;
          if (onVerified_) onVerified_(claim);
        } else {
          ++refused_;
        }
      }
      return;
    }
  }
  if (ours && words[0] == "REFUSED" && words.size() >= 3) {
    const std::string reason = Printable(std::string_view(line).substr(line.find(' ', 8) + 1), 500);
    if (store_.FinishRun(id, owner, {false, "the replay refused it: " + reason, clock_.NowMicros()})) ++refused_;
    return;
  }
  // Out of step with the protocol: nothing more it says can be trusted.
  worker.Kill();
  Fail(owner, claim, "the verifier answered \"" + Printable(line, 120) + "\"");
}

}  // namespace tarvik::server
