#pragma once
// The game's command-line flags. Parsing never exits: it reports a clear message and the caller
// leaves with exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::app {

struct CommandLine {
  bool headless = false;
  int frames = 600;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string language;
  std::string screenshot;
  std::string screen;
  bool autopilot = false;
  int runs = 1;
  std::optional<int> level;
  bool help = false;
};

struct ParseResult {
  CommandLine commandLine;
  std::string error;  // empty when the flags were understood
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
ParseResult ParseCommandLine(int argc, char** argv);
std::string Usage();

}  // namespace tarvik::app
