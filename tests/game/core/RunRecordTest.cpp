#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunRecord.h"

namespace tarvik::test {
namespace {

// Ten minutes of frames with the thumb changing hands every 12 frames, a few stocked power-ups
// used, a pause, the goal panel and the continue: what an energetic player's run records.
RunRecord TenMinuteRun() {
  RunRecord r;
  r.baseSeed = 4'000'000'001u;
  r.runNumber = 3;
  r.aircraftId = 4;
  r.powerUps = {{1, 2}, {6, 1}};
  r.steps = 36'000;
  r.events.push_back({40, RunRecord::Input::START, 0});
  for (uint32_t step = 60; step < r.steps; step += 12) {
    r.events.push_back({step, RunRecord::Input::CONTROLS, static_cast<uint8_t>((step / 12) % 4)});
    if (step % 3000 == 0) r.events.push_back({step, RunRecord::Input::POWER_UP, static_cast<uint8_t>(step / 3000 % 5)});
    if (step == 12'000) r.events.push_back({step, RunRecord::Input::PAUSE, 1});
    if (step == 12'600) r.events.push_back({step, RunRecord::Input::PAUSE, 0});
  }
  r.events.push_back({r.steps, RunRecord::Input::CONTINUE, 1});
  r.finalScore = 812;
  r.survivalMillis = 600'000;
  return r;
}

// A record as the first format wrote it: no daily day, no stock, the kind in the top 2 bits.
std::string FormatOneRecord() {
  return std::string("TRUN\x01\x01\x05\x01\x01\x02\x00\x64\x02\x0a\x01\x1e\x02\x0e\xa0\x1f", 20);
}

TEST(RunRecordTest, ARunEncodesCompactlyAndDecodesToTheSame) {
  RunRecord daily = TenMinuteRun();
  daily.gameMode = GameModeType::DAILY;
  daily.dailyDay = 20261231;
  daily.powerUps.clear();
  for (const RunRecord& run : {TenMinuteRun(), daily}) {
    const std::string bytes = run.Encode();
    EXPECT_LT(bytes.size(), 8u * 1024) << "a ten-minute run in a few kilobytes";
    std::string error;
    const auto back = RunRecord::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, run);
    EXPECT_TRUE(back->IsPlayable(error)) << error;
  }

  // The first format still reads: the same run, with no daily day and no stock.
  std::string error;
  const auto old = RunRecord::Decode(FormatOneRecord(), error);
  ASSERT_TRUE(old) << error;
  EXPECT_EQ(old->formatVersion, 1);
  EXPECT_EQ(old->simulationVersion, 1u);
  EXPECT_EQ(old->baseSeed, 5u);
  EXPECT_EQ(old->dailyDay, 0u);
  EXPECT_TRUE(old->powerUps.empty());
  EXPECT_EQ(old->steps, 100u);
  const std::vector<RunRecord::Event> events = {{10, RunRecord::Input::CONTROLS, 1}, {40, RunRecord::Input::CONTROLS, 2}};
  EXPECT_EQ(old->events, events);
  EXPECT_EQ(old->finalScore, 7);
  EXPECT_EQ(old->survivalMillis, 4000u);
  // It was played by the rules before the run's own item wait: not played again.
  EXPECT_FALSE(old->IsPlayable(error));
  EXPECT_NE(error.find("recorded by simulation version 1, this game plays version 2"), std::string::npos) << error;
}

TEST(RunRecordTest, BytesThatAreNotARecordAreRefusedWithTheReason) {
  const std::string good = TenMinuteRun().Encode();
  RunRecord tooLong = TenMinuteRun();
  tooLong.steps = RunRecord::MAX_STEPS + 1;
  RunRecord late = TenMinuteRun();
  late.events.push_back({late.steps + 5, RunRecord::Input::CONTROLS, 0});
  std::string badKind = good;
  badKind[badKind.size() - 6] = static_cast<char>(0xE0);  // an event's kind bits set to 7
  std::string count = RunRecord{}.Encode();
  count[count.size() - 3] = static_cast<char>(0x7F);  // 127 events claimed in a record holding none
  std::string kinds = RunRecord{}.Encode();
  kinds[12] = 17;  // the stock's count of kinds, after the daily day
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a run record"},
      {"TRUX" + good.substr(4), "not a run record"},
      {good.substr(0, 4) + std::string(1, '\x03') + good.substr(5), "record format 3"},
      {good.substr(0, good.size() - 1), "cut short"},
      {good + "x", "bytes after the record's end"},
      {tooLong.Encode(), "longer than"},
      {late.Encode(), "an input after the run's end"},
      {count, "claims more inputs than it holds"},
      {kinds, "claims 17 kinds of stocked power-ups"},
      {std::string(RunRecord::MAX_BYTES + 1, 'T'), "over 65536 bytes"},
      {std::string("TRUN\x02") + std::string(9, '\xff'), "cut short"},
      {FormatOneRecord().substr(0, 16) + std::string("\xc0") + FormatOneRecord().substr(17), "unknown input kind 3"},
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

// A record that decodes may still claim a run this game cannot play as recorded.
TEST(RunRecordTest, ARecordThatCannotBePlayedAsRecordedSaysWhy) {
  struct Case {
    const char* reason;
    void (*change)(RunRecord&);
  };
  const Case cases[] = {
      {"recorded by simulation version 3, this game plays version 2", [](RunRecord& r) { r.simulationVersion = 3; }},
      {"only survival and daily runs", [](RunRecord& r) { r.gameMode = GameModeType::CAMPAIGN; }},
      {"run number is 0", [](RunRecord& r) { r.runNumber = 0; }},
      {"a daily run without its day", [](RunRecord& r) { r.gameMode = GameModeType::DAILY; }},
      {"a daily day on a run that is not daily", [](RunRecord& r) { r.dailyDay = 20261231; }},
      {"not a date", [](RunRecord& r) {
         r.gameMode = GameModeType::DAILY;
         r.dailyDay = 20261332;
         r.powerUps.clear();
       }},
      {"a daily run flies without stocked power-ups", [](RunRecord& r) {
         r.gameMode = GameModeType::DAILY;
         r.dailyDay = 20261231;
       }},
      {"lists stocked power-up 1 twice", [](RunRecord& r) { r.powerUps.push_back({1, 1}); }},
      {"stock of power-up 5 is not one the game has", [](RunRecord& r) { r.powerUps.push_back({5, 1}); }},
      {"stock of power-up 2 is not one", [](RunRecord& r) { r.powerUps.push_back({2, 100000}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    RunRecord run = TenMinuteRun();
    c.change(run);
    std::string error;
    const auto back = RunRecord::Decode(run.Encode(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->IsPlayable(error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tarvik::test
