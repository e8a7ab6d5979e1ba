// `tarvik --verify-worker`, the service's verifier, as the service drives it: records on stdin, a
// verdict a line on stdout, for as long as the service sends; garbage is refused and the worker
// keeps serving, a malformed request ends it with 2.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/TarvikProgram.h"
#include "core/RunRecord.h"
#include "support/TestWorld.h"

namespace tarvik::app {
namespace {

using test::ProgramRun;
using test::RunTarvik;

// One test's scratch folder.
struct Folder : test::ScratchFolder {
  Folder() : test::ScratchFolder("tarvik-verifier") {}
};

std::string Read(const std::filesystem::path& file) { return test::ReadBytes(file); }

std::string Request(const std::string& id, const std::string& bytes) {
  return "RUN " + id + " " + std::to_string(bytes.size()) + "\n" + bytes;
}

// The worker fed `input` on stdin: its exit code and its stdout alone (the protocol's lines).
ProgramRun Worker(const Folder& folder, const std::string& input) {
  const std::filesystem::path in = folder.path / "requests";
  std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
  const std::string cmd = test::TarvikPath() + " --verify-worker < " + in.string() + " 2>/dev/null";
  ProgramRun run{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
  const int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(VerifyWorker, VerifiesEachRunAloneRefusesWhatIsNotTheRunAndKeepsServing) {
  Folder folder;
  const std::filesystem::path record = folder.path / "run.trun";
  // Two runs of one session: the second starts where the first left the game (goals, coins, the
  // items' timers), yet replays alone.
  const ProgramRun played = RunTarvik("--headless --autopilot --seed 8 --level 20 --runs 2 --record " + record.string());
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const std::string first = Read(record), second = Read(record.string() + ".2");
  std::string error;
  const auto one = RunRecord::Decode(first, error);
  const auto two = RunRecord::Decode(second, error);
  ASSERT_TRUE(one && two) << error;
  EXPECT_EQ(two->runNumber, 2u);

  // A daily run: the day's stream, the record's day, and the daily board's mode in the verdict.
  const std::filesystem::path daily = folder.path / "daily.trun";
  const ProgramRun flown = RunTarvik("--headless --autopilot --daily --seed 8 --level 20 --record " + daily.string());
  ASSERT_EQ(flown.exitCode, 0) << flown.out;
  const auto day = RunRecord::Decode(Read(daily), error);
  ASSERT_TRUE(day) << error;
  EXPECT_EQ(day->gameMode, GameModeType::DAILY);
  EXPECT_GE(day->dailyDay, 20260101u);

  RunRecord higher = *one;
  higher.finalScore += 5;
  RunRecord shorter = *one;
  shorter.steps /= 2;
  std::erase_if(shorter.events, [&](const RunRecord::Event& e) { return e.step > shorter.steps; });
  RunRecord older = *one;
  older.simulationVersion = 1;
  const std::string input = Request("11", first) + Request("12", "TRUN\x02 not a record") + Request("13", higher.Encode()) +
                            Request("14", shorter.Encode()) + Request("15", older.Encode()) + Request("16", std::string(300, '\xff')) +
                            Request("17", second) + Request("18", Read(daily));
  const ProgramRun worker = Worker(folder, input);
  EXPECT_EQ(worker.exitCode, 0) << worker.out;
  const std::vector<std::string> lines = Lines(worker.out);
  ASSERT_EQ(lines.size(), 8u) << worker.out;
  auto verified = [](const std::string& id, const RunRecord& r) {
    return "VERIFIED " + id + " " + std::to_string(r.finalScore) + " " + std::to_string(r.survivalMillis) + " 1 0";
  };
  EXPECT_EQ(lines[0], verified("11", *one));
  EXPECT_EQ(lines[1].rfind("REFUSED 12 ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("REFUSED 13 the replay scored " + std::to_string(one->finalScore), 0), 0u) << lines[2];
  EXPECT_NE(lines[3].find("REFUSED 14 the replayed run flies on past the record's " + std::to_string(shorter.steps) + " steps"),
            std::string::npos)
      << lines[3];
  EXPECT_EQ(lines[4], "REFUSED 15 recorded by simulation version 1, this game plays version 2");
  EXPECT_EQ(lines[5], "REFUSED 16 not a run record");
  EXPECT_EQ(lines[6], verified("17", *two));
  EXPECT_EQ(lines[7], "VERIFIED 18 " + std::to_string(day->finalScore) + " " + std::to_string(day->survivalMillis) + " 3 " +
                          std::to_string(day->dailyDay));
}

TEST(VerifyWorker, AMalformedRequestIsRefusedAndEndsTheWorker) {
  Folder folder;
  const struct {
    const char* input;
    const char* line;
  } cases[] = {
      {"RUN 5 abc\n", "REFUSED 5 bad request"},
      {"RUN 6 70000\n", "REFUSED 6 bad request"},
      {"RUN 7 40\nTRUN", "REFUSED 7 bad request"},
      {"HELLO\n", "REFUSED 0 bad request"},
      {"RUN 8 3", "REFUSED 8 bad request"},
  };
  for (const auto& c : cases) {
    const ProgramRun worker = Worker(folder, c.input);
    EXPECT_EQ(worker.exitCode, 2) << c.input;
    EXPECT_EQ(worker.out, std::string(c.line) + "\n") << c.input;
  }
  // No request at all: nothing to say, and done.
  const ProgramRun idle = Worker(folder, "");
  EXPECT_EQ(idle.exitCode, 0);
  EXPECT_EQ(idle.out, "");
  EXPECT_EQ(RunTarvik("--verify-worker --headless").exitCode, 2);
}

}  // namespace
}  // namespace tarvik::app
