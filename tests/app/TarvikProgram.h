#pragma once
// The real program, as a player starts it: its exit code and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestWorld.h"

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

// A scratch folder for one test's files (records, data folders), removed with everything in it.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& prefix) : path(MakeTempDir(prefix)) {}
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

// A file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tarvik::test
