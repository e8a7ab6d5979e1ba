#pragma once
// The real program, as a player starts it: its exit code and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tarvik::test {

struct ProgramRun {
  int exitCode;
  std::string out;
};

// The game is built beside this test program: <build>/tests/app_tests and <build>/app/tarvik.
inline std::string TarvikPath() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "app" / "tarvik").string();
}

// Standard output and standard error together.
inline ProgramRun RunTarvik(const std::string& args, const std::string& environment = "") {
  std::string cmd = environment + TarvikPath() + " " + args + " 2>&1";
  ProgramRun run{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
  int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tarvik::test
