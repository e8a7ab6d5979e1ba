#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/RunSeed.h"
#include "engine/Random.h"
#include "modes/GameModeType.h"

namespace tarvik::test {
namespace {

std::vector<int> Draws() {
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) out.push_back(engine::Random::RangeI(0, 1'000'000));
  return out;
}

// A run's draws depend on the session's seed and the run's number only: not on what was drawn
// before it, so one run of a session replays alone.
TEST(RunSeedTest, ARunDrawsTheSameWhateverCameBeforeIt) {
  RunSeed::SetBaseSeed(7);
  RunSeed::BeginRun();
  const std::vector<int> first = Draws();
  engine::Random::RangeI(0, 10);  // the menu between the runs draws too
  RunSeed::BeginRun();
  const std::vector<int> second = Draws();
  EXPECT_EQ(RunSeed::GetRunNumber(), 2u);

  RunSeed::SetBaseSeed(7);
  RunSeed::BeginRunNumber(2);
  EXPECT_EQ(Draws(), second);
  RunSeed::BeginRunNumber(1);
  EXPECT_EQ(Draws(), first);
  EXPECT_NE(first, second);

  // Neighbouring seeds and runs give distinct streams.
  std::set<uint32_t> seeds;
  for (uint32_t base = 0; base < 20; ++base) {
    for (uint32_t run = 1; run <= 20; ++run) seeds.insert(RunSeed::ForRun(base, run));
  }
  EXPECT_EQ(seeds.size(), 400u);
}

// The daily stream is fixed by the date alone: every player and every build meets the same sky
// on the same day (daily boards are compared across releases, so the derivation is pinned), and
// no day shares its stream with another day or with a session run.
TEST(RunSeedTest, EachDayHasItsOwnFixedStream) {
  EXPECT_EQ(RunSeed::ForDay(20261231), RunSeed::ForDay(20261231));
  EXPECT_EQ(RunSeed::ForDay(20261231), 0x462A99D9u);

  std::set<uint32_t> seeds;
  for (uint32_t year : {2026u, 2027u}) {
    for (uint32_t month = 1; month <= 12; ++month) {
      for (uint32_t day = 1; day <= 31; ++day) seeds.insert(RunSeed::ForDay(year * 10000 + month * 100 + day));
    }
  }
  EXPECT_EQ(seeds.size(), 2u * 12u * 31u);
  for (uint32_t base = 0; base < 20; ++base) {
    for (uint32_t run = 1; run <= 20; ++run) EXPECT_EQ(seeds.count(RunSeed::ForRun(base, run)), 0u);
  }
  EXPECT_NE(RunSeed::ForDay(20261231), RunSeed::ForRun(0x4441494Cu, 20261231));

  // The daily mode is the web API's game mode 3, sent by name to analytics.
  EXPECT_EQ(static_cast<int32_t>(GameModeType::DAILY), 3);
  EXPECT_EQ(GameModeTypeName(GameModeType::DAILY), "DAILY");
}

}  // namespace
}  // namespace tarvik::test
