// `--record FILE` and `--headless --replay FILE`: a run recorded by the autopilot plays again to
// the same score; a record changed after the run, or one that is not a record, is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/TarvikProgram.h"
#include "core/RunRecord.h"
#include "support/TestWorld.h"

namespace tarvik::app {
namespace {

using test::ProgramRun;
using test::RunTarvik;

// One test's scratch folder.
struct Folder : test::ScratchFolder {
  Folder() : test::ScratchFolder("tarvik-replay") {}
};

std::string Read(const std::filesystem::path& file) { return test::ReadBytes(file); }

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The replay's verdict line (the run line comes before it).
std::string Verdict(const ProgramRun& run) {
  const size_t at = run.out.find("replay ");
  return at == std::string::npos ? run.out : run.out.substr(at, run.out.find('\n', at) - at);
}

TEST(RunReplay, ARecordedRunReplaysToItsScoreAndAChangedRecordIsRefused) {
  Folder folder;
  const std::filesystem::path record = folder.path / "run.trun";
  const ProgramRun played = RunTarvik("--headless --autopilot --seed 5 --runs 2 --record " + record.string());
  ASSERT_EQ(played.exitCode, 0) << played.out;
  std::string error;
  const auto recorded = RunRecord::Decode(Read(record), error);
  ASSERT_TRUE(recorded) << error;
  // The first run is the one kept, flown as a returning player (no tutorial).
  EXPECT_EQ(recorded->runNumber, 1u);
  EXPECT_EQ(recorded->baseSeed, 5u);
  const std::string runLine = played.out.substr(played.out.find("run 1: "), played.out.find('\n', played.out.find("run 1: ")) -
                                                                                 played.out.find("run 1: "));
  EXPECT_EQ(runLine.find("tutorial"), std::string::npos) << runLine;
  ASSERT_GT(recorded->events.size(), 10u);
  ASSERT_GT(recorded->finalScore, 0);
  // Minutes of flying in a few hundred bytes.
  EXPECT_LT(Read(record).size(), 4096u);

  const ProgramRun replayed = RunTarvik("--headless --replay " + record.string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_NE(replayed.out.find(runLine + "\n"), std::string::npos) << "recorded: " << runLine << "\nreplayed:\n" << replayed.out;
  EXPECT_NE(Verdict(replayed).find("replay verified: score " + std::to_string(recorded->finalScore)), std::string::npos)
      << replayed.out;

  struct Tamper {
    const char* what;
    void (*change)(RunRecord&);
  };
  const Tamper tampers[] = {
      {"an input", [](RunRecord& r) {
         for (RunRecord::Event& e : r.events) {
           if (e.input != RunRecord::Input::CONTROLS || e.value == 0) continue;
           e.value = e.value == 1 ? 2 : 1;  // the other way at the first turn
           return;
         }
       }},
      {"the score", [](RunRecord& r) { r.finalScore += 1; }},
      {"the seed", [](RunRecord& r) { r.baseSeed += 1; }},
  };
  for (const Tamper& t : tampers) {
    RunRecord changed = *recorded;
    t.change(changed);
    const std::filesystem::path file = folder.path / "changed.trun";
    Write(file, changed.Encode());
    const ProgramRun refused = RunTarvik("--headless --replay " + file.string());
    EXPECT_EQ(refused.exitCode, 1) << t.what << ":\n" << refused.out;
    EXPECT_NE(Verdict(refused).find("replay refused: "), std::string::npos) << t.what << ":\n" << refused.out;
  }
}

// However the run's end went (the continue declined, or never offered because no video was
// ready), its record plays to the same end: the replay offers the continue only when the
// recorded run was offered it.
TEST(RunReplay, ARunEndsInTheReplayAsItEndedWhenRecorded) {
  Folder folder;
  const char* sessions[] = {"--continue decline", "--services video=none"};
  for (const char* how : sessions) {
    const std::filesystem::path record = folder.path / "end.trun";
    const ProgramRun played = RunTarvik("--headless --autopilot --seed 6 --level 15 " + std::string(how) + " --record " + record.string());
    ASSERT_EQ(played.exitCode, 0) << how << ":\n" << played.out;
    std::string error;
    const auto recorded = RunRecord::Decode(Read(record), error);
    ASSERT_TRUE(recorded) << error;
    const bool declined = std::any_of(recorded->events.begin(), recorded->events.end(), [](const RunRecord::Event& e) {
      return e.input == RunRecord::Input::CONTINUE && e.value == 2;
    });
    EXPECT_EQ(declined, std::string(how) == "--continue decline") << how;
    const ProgramRun replayed = RunTarvik("--headless --replay " + record.string());
    EXPECT_EQ(replayed.exitCode, 0) << how << ":\n" << replayed.out;
  }
}

// A player whose first run left a tutorial step undone (seed 6 fails the missile step) flies it on
// the next run: its missiles come as the tutorial sends them. The record names the step, and the
// replay flies it too; the same record without it is another run.
TEST(RunReplay, ARunWithATutorialStepStillToDoReplaysWithThatStep) {
  Folder folder;
  const std::string data = " --data-dir " + (folder.path / "player").string();
  const ProgramRun first = RunTarvik("--headless --autopilot --seed 6 --runs 1" + data);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_NE(first.out.find("missile failed"), std::string::npos) << "the first run no longer leaves a step undone:\n" << first.out;
  const std::filesystem::path record = folder.path / "next.trun";
  const ProgramRun played = RunTarvik("--headless --autopilot --seed 6 --runs 1 --record " + record.string() + data);
  ASSERT_EQ(played.exitCode, 0) << played.out;
  std::string error;
  auto recorded = RunRecord::Decode(Read(record), error);
  ASSERT_TRUE(recorded) << error;
  const auto pending = std::count_if(recorded->events.begin(), recorded->events.end(),
                                     [](const RunRecord::Event& e) { return e.input == RunRecord::Input::TUTORIAL; });
  EXPECT_EQ(pending, 1) << "only the missile step was left";
  const ProgramRun replayed = RunTarvik("--headless --replay " + record.string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_NE(Verdict(replayed).find("replay verified"), std::string::npos) << replayed.out;

  std::erase_if(recorded->events, [](const RunRecord::Event& e) { return e.input == RunRecord::Input::TUTORIAL; });
  const std::filesystem::path without = folder.path / "without.trun";
  Write(without, recorded->Encode());
  const ProgramRun refused = RunTarvik("--headless --replay " + without.string());
  EXPECT_NE(refused.exitCode, 0) << refused.out;
  EXPECT_NE(Verdict(refused).find("replay refused"), std::string::npos) << refused.out;
}

// Paused, then back to the menu from the pause: the run ends there, and its record (a pause as its
// last input) replays to that end instead of waiting paused past it. Paused by the pause button
// while flying, and first by the back key during the countdown (the button is off then): the
// replay presses the key on the recorded frame, and its own record says the same.
TEST(RunReplay, ARunLeftFromThePauseReplaysToWhereItWasLeft) {
  for (const uint8_t how : {1, 3}) {
  SCOPED_TRACE(how == 1 ? "the pause button while flying" : "the back key during the countdown");
  Folder folder;
  const std::filesystem::path record = folder.path / "full.trun";
  ASSERT_EQ(RunTarvik("--headless --autopilot --seed 5 --runs 1 --record " + record.string()).exitCode, 0);
  std::string error;
  auto left = RunRecord::Decode(Read(record), error);
  ASSERT_TRUE(left) << error;
  // Paused a second after the first turn, or in the countdown (the goal panel gone); left 90
  // frames later.
  const RunRecord::Input after = how == 1 ? RunRecord::Input::CONTROLS : RunRecord::Input::START;
  const auto from = std::find_if(left->events.begin(), left->events.end(), [&](const RunRecord::Event& e) { return e.input == after; });
  ASSERT_NE(from, left->events.end());
  const uint32_t pausedAt = from->step + (how == 1 ? 60 : 100);
  std::erase_if(left->events, [&](const RunRecord::Event& e) { return e.step >= pausedAt; });
  left->events.push_back({pausedAt, RunRecord::Input::PAUSE, how});
  left->steps = pausedAt + 90;
  if (how == 3) {
    // Resumed from that pause a second later, then paused with the button once flying, and left.
    left->events.push_back({pausedAt + 60, RunRecord::Input::PAUSE, 0});
    left->events.push_back({pausedAt + 360, RunRecord::Input::PAUSE, 1});
    left->steps = pausedAt + 450;
  }
  // The score and time it reaches are the replay's to tell; the second replay holds it to them.
  const std::filesystem::path cut = folder.path / "left.trun";
  Write(cut, left->Encode());
  const ProgramRun first = RunTarvik("--headless --replay " + cut.string());
  const std::string verdict = Verdict(first);
  int score = -1;
  unsigned steps = 0;
  double seconds = 0;
  ASSERT_EQ(std::sscanf(verdict.c_str(), "replay refused: the replay scored %d in %u steps (%lf s)", &score, &steps, &seconds), 3)
      << first.out;
  EXPECT_EQ(steps, left->steps) << "the replay ends where the run was left";
  // The time is told to the hundredth: the record's millisecond is one of the ten around it.
  left->finalScore = score;
  ProgramRun replayed;
  for (int ms = -5; ms <= 5; ++ms) {
    left->survivalMillis = static_cast<uint32_t>(std::lround(seconds * 1000.0) + ms);
    Write(cut, left->Encode());
    replayed = RunTarvik("--headless --replay " + cut.string());
    if (Verdict(replayed).find("replay verified") != std::string::npos) break;
  }
  EXPECT_NE(Verdict(replayed).find("replay verified"), std::string::npos) << replayed.out;
  }
}

TEST(RunReplay, WhatIsNotAPlayableRecordIsRefusedWithTheReason) {
  Folder folder;
  RunRecord valid;
  valid.baseSeed = 3;
  valid.steps = 100;
  valid.events = {{10, RunRecord::Input::CONTROLS, 1}};
  const std::string bytes = valid.Encode();
  RunRecord campaign = valid;
  campaign.gameMode = GameModeType::CAMPAIGN;
  RunRecord noRun = valid;
  noRun.runNumber = 0;
  std::string otherVersion = bytes;
  otherVersion[5] = 1;  // the simulation version, after the magic and the format
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "not a run record"},
      {"text", "score 999999\n", "not a run record"},
      {"cut", bytes.substr(0, bytes.size() / 2), "cut short"},
      {"version", otherVersion, "simulation version 1, this game plays version 2"},
      {"huge", std::string(RunRecord::MAX_BYTES + 10, 'T'), "over 65536 bytes"},
      {"campaign", campaign.Encode(), "only survival and daily runs"},
      {"run0", noRun.Encode(), "run number is 0"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder.path / (std::string(c.name) + ".trun");
    Write(file, c.bytes);
    const ProgramRun run = RunTarvik("--headless --replay " + file.string());
    EXPECT_EQ(run.exitCode, 1) << c.name << ":\n" << run.out;
    EXPECT_NE(Verdict(run).find(c.reason), std::string::npos) << c.name << ":\n" << run.out;
  }
  const ProgramRun missing = RunTarvik("--headless --replay " + (folder.path / "none.trun").string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("replay refused: cannot read "), std::string::npos) << missing.out;
  // A replay is a headless run form of its own.
  EXPECT_EQ(RunTarvik("--replay " + (folder.path / "none.trun").string()).exitCode, 2);
}

}  // namespace
}  // namespace tarvik::app
