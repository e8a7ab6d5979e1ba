#include "app/VerifyWorker.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/AutopilotSession.h"
#include "app/GameScene.h"
#include "core/RunRecord.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"

namespace tarvik::app {
namespace {

constexpr size_t kMaxHeader = 128;
constexpr size_t kMaxIdLength = 64;

// One line of text: no line breaks or control characters in a reason.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text.empty() ? std::string("refused") : text;
}

bool ValidId(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  for (char c : id) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  }
  return true;
}

// "RUN <id> <nbytes>": false for anything else.
bool ParseHeader(const std::string& line, std::string& id, size_t& size) {
  if (line.rfind("RUN ", 0) != 0) return false;
  const size_t space = line.find(' ', 4);
  if (space == std::string::npos) return false;
  id = line.substr(4, space - 4);
  const std::string count = line.substr(space + 1);
  if (!ValidId(id) || count.empty() || count.size() > 6) return false;
  size = 0;
  for (char c : count) {
    if (c < '0' || c > '9') return false;
    size = size * 10 + static_cast<size_t>(c - '0');
  }
  return size <= RunRecord::MAX_BYTES;
}

// A first word for the refusal of a malformed header: the id when one can be read, else 0.
std::string IdOf(const std::string& line) {
  if (line.rfind("RUN ", 0) != 0) return "0";
  const std::string id = line.substr(4, line.find(' ', 4) == std::string::npos ? std::string::npos : line.find(' ', 4) - 4);
  return ValidId(id) ? id : "0";
}

// The child's side: replays the record from a fresh game and writes its verdict line.
[[noreturn]] void VerifyInChild(const std::string& id, const std::string& bytes, int verdictFd, rlim_t cpuSeconds) {
  struct rlimit cpu = {cpuSeconds, cpuSeconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  std::string line;
  {
    // The run line is the replay's own business: only the verdict leaves the child.
    std::FILE* runLines = std::fopen("/dev/null", "w");
    engine::Scene scene;
    const ReplayVerdict verdict = ReplayRun(scene, bytes, runLines, GameSceneOptions{});
    if (verdict.verified) {
      const RunRecord& r = verdict.replayed;
      line = "VERIFIED " + id + " " + std::to_string(r.finalScore) + " " + std::to_string(r.survivalMillis) + " " +
             std::to_string(static_cast<int32_t>(r.gameMode)) + " " + std::to_string(r.dailyDay) + "\n";
    } else {
      line = "REFUSED " + id + " " + OneLine(verdict.reason) + "\n";
    }
  }
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(verdictFd, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  _exit(0);
}

// Replays one record in a child process and returns its verdict line.
std::string Verify(const std::string& id, const std::string& bytes) {
  std::string error;
  const auto record = RunRecord::Decode(bytes, error);
  if (!record) return "REFUSED " + id + " " + OneLine(error) + "\n";
  if (!record->IsPlayable(error)) return "REFUSED " + id + " " + OneLine(error) + "\n";
  // The run's own length at far less than the speed the game replays at, and room for the scene.
  const double runSeconds = record->steps / 60.0;
  const rlim_t cpuSeconds = static_cast<rlim_t>(10.0 + runSeconds / 20.0);
  const auto wallLimit = std::chrono::milliseconds(static_cast<int64_t>((2.0 * static_cast<double>(cpuSeconds) + 5.0) * 1000.0));
  int fds[2];
  if (pipe(fds) != 0) return "REFUSED " + id + " the verifier could not start a replay\n";
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return "REFUSED " + id + " the verifier could not start a replay\n";
  }
  if (child == 0) {
    close(fds[0]);
    VerifyInChild(id, bytes, fds[1], cpuSeconds);
  }
  close(fds[1]);
  std::string verdict;
  const auto deadline = std::chrono::steady_clock::now() + wallLimit;
  bool timedOut = false;
  char buffer[512];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    struct pollfd p = {fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    verdict.append(buffer, static_cast<size_t>(n));
    if (verdict.size() > 4096) break;
  }
  close(fds[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool whole = !verdict.empty() && verdict.back() == '\n' && verdict.find('\n') == verdict.size() - 1;
  if (timedOut) return "REFUSED " + id + " the replay ran past its time limit\n";
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL) return "REFUSED " + id + " the replay ran past its CPU limit\n";
    return "REFUSED " + id + " the replay failed (signal " + std::to_string(WTERMSIG(status)) + ")\n";
  }
  if (!whole) return "REFUSED " + id + " the replay failed without a verdict\n";
  return verdict;
}

bool ReadExactly(std::FILE* in, std::string& bytes, size_t size) {
  bytes.assign(size, '\0');
  size_t done = 0;
  while (done < size) {
    const size_t n = std::fread(bytes.data() + done, 1, size - done, in);
    if (n == 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

int RunVerifyWorker(std::FILE* in, std::FILE* out) {
  // The worker keeps nothing: the store lives in memory, and the stand-in services answer at once
  // as they do headless.
  engine::PlayerPrefs::UseMemoryOnly("the verifier keeps nothing");
  std::string error;
  engine::platform::ServiceSettings::ApplyFlag("ad-load-seconds=0,answer-seconds=0", error);
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  std::vector<std::string> errors;
  if (!CheckGameSceneData(errors)) {
    ReportSceneErrors(errors);
    return 1;
  }
  // A service that went away while a verdict was written must not kill the worker mid-line.
  signal(SIGPIPE, SIG_IGN);
  while (true) {
    std::string line;
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n' && line.size() <= kMaxHeader) line.push_back(static_cast<char>(c));
    if (c == EOF && line.empty()) return 0;
    std::string id;
    size_t size = 0;
    if (c != '\n' || !ParseHeader(line, id, size)) {
      std::fprintf(out, "REFUSED %s bad request\n", IdOf(line).c_str());
      std::fflush(out);
      return 2;
    }
    std::string bytes;
    if (!ReadExactly(in, bytes, size)) {
      std::fprintf(out, "REFUSED %s bad request\n", id.c_str());
      std::fflush(out);
      return 2;
    }
    const std::string verdict = Verify(id, bytes);
    std::fputs(verdict.c_str(), out);
    std::fflush(out);
  }
}

}  // namespace tarvik::app
