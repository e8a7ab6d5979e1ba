#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunRecord.h"

namespace tarvik::test {
namespace {

// Ten minutes of fixed steps with the thumb changing hands every 12 steps, a few power-ups and
// the continue: what an energetic player's run records.
RunRecord TenMinuteRun() {
  RunRecord r;
  r.baseSeed = 4'000'000'001u;
  r.runNumber = 3;
  r.aircraftId = 4;
  r.steps = 30'000;
  for (uint32_t step = 0; step < r.steps; step += 12) {
    r.events.push_back({step, RunRecord::Input::CONTROLS, static_cast<uint8_t>((step / 12) % 3)});
    if (step % 3000 == 0) r.events.push_back({step, RunRecord::Input::POWER_UP, static_cast<uint8_t>(step / 3000 % 5)});
  }
  r.events.push_back({r.steps, RunRecord::Input::CONTINUE, 1});
  r.finalScore = 812;
  r.survivalMillis = 600'000;
  return r;
}

TEST(RunRecordTest, ARunEncodesCompactlyAndDecodesToTheSame) {
  const RunRecord run = TenMinuteRun();
  const std::string bytes = run.Encode();
  EXPECT_LT(bytes.size(), 8u * 1024) << "a ten-minute run in a few kilobytes";
  std::string error;
  const auto back = RunRecord::Decode(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, run);
}

TEST(RunRecordTest, BytesThatAreNotAPlayableRecordAreRefusedWithTheReason) {
  const std::string good = TenMinuteRun().Encode();
  RunRecord otherVersion = TenMinuteRun();
  otherVersion.simulationVersion = RunRecord::SIMULATION_VERSION + 1;
  RunRecord tooLong = TenMinuteRun();
  tooLong.steps = RunRecord::MAX_STEPS + 1;
  RunRecord late = TenMinuteRun();
  late.events.push_back({late.steps + 5, RunRecord::Input::CONTROLS, 0});
  std::string badKind = good;
  badKind[badKind.size() - 8] = static_cast<char>(0xC0);  // an event's kind bits set to 3
  std::string count = RunRecord{}.Encode();
  count[count.size() - 3] = static_cast<char>(0x7F);  // 127 events claimed in a record holding none
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a run record"},
      {"TRUX" + good.substr(4), "not a run record"},
      {good.substr(0, 4) + std::string(1, '\x02') + good.substr(5), "record format 2"},
      {otherVersion.Encode(), "recorded by simulation version 2, this game plays version 1"},
      {good.substr(0, good.size() - 1), "cut short"},
      {good + "x", "bytes after the record's end"},
      {tooLong.Encode(), "longer than"},
      {late.Encode(), "an input after the run's end"},
      {count, "claims more inputs than it holds"},
      {std::string(RunRecord::MAX_BYTES + 1, 'T'), "over 65536 bytes"},
      {std::string("TRUN\x01") + std::string(9, '\xff'), "cut short"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    std::string error;
    EXPECT_FALSE(RunRecord::Decode(bytes, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  std::string error;
  const auto kind = RunRecord::Decode(badKind, error);
  EXPECT_TRUE(!kind || kind->events != TenMinuteRun().events) << "a changed input never reads back as the original";
}

}  // namespace
}  // namespace tarvik::test
