#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/RunSeed.h"
#include "engine/Random.h"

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

}  // namespace
}  // namespace tarvik::test
