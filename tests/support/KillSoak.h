#pragma once
// Runs the kv_writer child, lets it confirm some writes, kills it with SIGKILL in the middle of the
// next ones and collects every write it confirmed before it died.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace tarvik::test {

struct KilledWriter {
  bool started = false;
  std::optional<uint64_t> lastConfirmed;  // the highest write the child reported as committed
  bool killed = false;                    // false: it ended by itself
  int exitCode = 0;                       // when it ended by itself
};

// The writer sits next to the test executables.
inline std::filesystem::path KvWriterPath() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path() / "kv_writer";
}

// A private copy of the writer in `dir`, so a rebuild of the tree during a long soak cannot pull the
// program away between two rounds. Empty when there is no writer to copy.
inline std::filesystem::path CopyKvWriter(const std::filesystem::path& dir) {
  std::error_code ec;
  auto copy = dir / "kv_writer";
  std::filesystem::copy_file(KvWriterPath(), copy, std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? std::filesystem::path() : copy;
}

// Rounds to run: TARVIK_KILL_SOAK_ROUNDS when set (scripts/kill-soak), otherwise `fallback`.
inline int KillSoakRounds(int fallback) {
  const char* env = std::getenv("TARVIK_KILL_SOAK_ROUNDS");
  if (env == nullptr) return fallback;
  int n = std::atoi(env);
  return n > 0 ? n : fallback;
}

inline KilledWriter RunAndKill(const std::filesystem::path& writer, const std::string& mode, const std::filesystem::path& dataDir, uint64_t first,
                               uint64_t count, int linesBeforeKill, int delayMicroseconds) {
  KilledWriter result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string exe = writer.string();
  std::string dir = dataDir.string(), firstText = std::to_string(first), countText = std::to_string(count);
  std::vector<char*> argv = {exe.data(), const_cast<char*>(mode.c_str()), dir.data(), firstText.data(),
                             countText.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return result;
  }
  result.started = true;

  FILE* out = fdopen(fds[0], "r");
  char line[128];
  auto take = [&](const char* text) {
    unsigned long long n = 0;
    if (std::sscanf(text, "ok %llu", &n) == 1) result.lastConfirmed = n;
  };
  bool open = true;
  for (int seen = 0; seen < linesBeforeKill && open; ++seen) {
    if (std::fgets(line, sizeof line, out) == nullptr) {
      open = false;
    } else {
      take(line);
    }
  }
  if (open) {
    if (delayMicroseconds > 0) usleep(static_cast<useconds_t>(delayMicroseconds));
    kill(pid, SIGKILL);
  }
  // Whatever it printed before it died was committed before it was printed.
  while (std::fgets(line, sizeof line, out) != nullptr) take(line);
  std::fclose(out);
  int status = 0;
  waitpid(pid, &status, 0);
  result.killed = WIFSIGNALED(status);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tarvik::test
