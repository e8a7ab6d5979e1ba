#include <gtest/gtest.h>

#include <chrono>

#include "engine/FrameStatistics.h"
#include "support/TestWorld.h"

using namespace engine;
using tarvik::test::TestWorld;
using Clock = FrameStatistics::Clock;
using std::chrono::microseconds;

namespace {

// Frames replayed at exact times: frame i (1-based) works i ms, split input 10 %, render 90 %,
// and starts 120 ms after the previous one.
FrameStatistics Replayed(int frames) {
  FrameStatistics s;
  Clock::time_point t{};
  for (int i = 1; i <= frames; ++i) {
    s.BeginFrameAt(t);
    s.BeginPhaseAt(FramePhase::Input, t);
    s.BeginPhaseAt(FramePhase::Render, t + microseconds(i * 100));
    s.EndFrameAt(t + microseconds(i * 1000));
    t += microseconds(120000);
  }
  return s;
}

// Spins for a while inside Update, so the update phase is the frame's largest.
struct SlowUpdate : Behaviour {
  SlowUpdate() : Behaviour(kEngineUpdate) {}
  void Update() override {
    const auto until = Clock::now() + microseconds(3000);
    while (Clock::now() < until) {
    }
  }
};

}  // namespace

TEST(FrameStatistics, PercentilesMaxAndTheLongestFramesPhases) {
  const FrameStatistics::Summary s = Replayed(100).Summarize();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_NEAR(s.workP50, 0.050, 0.050 * 0.01);
  EXPECT_NEAR(s.workP99, 0.099, 0.099 * 0.01);
  EXPECT_DOUBLE_EQ(s.workMax, 0.100);
  EXPECT_NEAR(s.intervalP50, 0.120, 0.120 * 0.01);
  EXPECT_DOUBLE_EQ(s.intervalMax, 0.120);
  // 99 intervals of 120 ms and the last frame's 100 ms of work.
  EXPECT_NEAR(s.seconds, 99 * 0.120 + 0.100, 1e-9);
  EXPECT_NEAR(s.fps, 100.0 / s.seconds, 1e-9);
  EXPECT_EQ(s.longestPhase, FramePhase::Render);
  EXPECT_EQ(s.longestFrame, 100u);
  EXPECT_NEAR(s.longestPhases[size_t(FramePhase::Input)], 0.010, 1e-9);
  EXPECT_NEAR(s.longestPhases[size_t(FramePhase::Render)], 0.090, 1e-9);
  EXPECT_GT(s.peakRssBytes, 0);

  const std::string report = Replayed(100).Report();
  EXPECT_NE(report.find("frame stats: 100 frames"), std::string::npos) << report;
  EXPECT_NE(report.find("longest frame 100.00 ms (frame 100), mostly render"), std::string::npos) << report;
  EXPECT_NE(report.find("peak RSS"), std::string::npos) << report;
}

TEST(FrameStatistics, TheReportShowsTheHeadroomAgainstThePacedBudget) {
  FrameStatistics paced;
  paced.SetBudget(0.050);
  Clock::time_point t{};
  for (int i = 1; i <= 100; ++i) {  // frame i works i ms: 51 to 100 are over 50 ms
    paced.BeginFrameAt(t);
    paced.EndFrameAt(t + microseconds(i * 1000));
    t += microseconds(120000);
  }
  EXPECT_EQ(paced.Summarize().overBudget, 50u);
  const std::string report = paced.Report();
  EXPECT_NE(report.find("headroom: work p99 99."), std::string::npos) << report;
  EXPECT_NE(report.find("of the 50.00 ms a frame has at 20 Hz (19"), std::string::npos) << report;
  EXPECT_NE(report.find("50 frames over it"), std::string::npos) << report;
  // Not paced (headless): no headroom to speak of.
  EXPECT_EQ(Replayed(10).Report().find("headroom"), std::string::npos);
}

TEST(FrameStatistics, RecentFiguresCoverOnlyTheLastFrames) {
  FrameStatistics s = Replayed(300);  // the slowest frames are the latest
  FrameStatistics::Summary recent = s.SummarizeRecent();
  EXPECT_EQ(recent.frames, FrameStatistics::kRecentFrames);
  EXPECT_DOUBLE_EQ(recent.workMax, 0.300);
  EXPECT_DOUBLE_EQ(recent.workP50, 0.240);  // frames 181..300: the 60th is 240
  EXPECT_NEAR(recent.intervalMax, 0.120, 1e-9);
  EXPECT_NEAR(recent.fps, 1.0 / 0.120, 1e-6);

  FrameStatistics empty;
  EXPECT_EQ(empty.SummarizeRecent().frames, 0u);
  EXPECT_EQ(empty.Summarize().workMax, 0.0);
}

class SceneFrameTiming : public TestWorld {};

TEST_F(SceneFrameTiming, TickTimesItsOwnFramesOrMarksTheCallersFrame) {
  Create()->AddComponent<SlowUpdate>();
  FrameStatistics timing;
  scene().SetFrameStatistics(&timing);
  scene().Tick(1.0f / 60.0f);
  EXPECT_FALSE(timing.inFrame());
  FrameStatistics::Summary s = timing.Summarize();
  EXPECT_EQ(s.frames, 1u);
  EXPECT_EQ(s.longestPhase, FramePhase::Update);
  EXPECT_GE(s.longestPhases[size_t(FramePhase::Update)], 0.003);

  // A frame the main loop opened stays open for its present.
  timing.BeginFrame();
  timing.BeginPhase(FramePhase::Input);
  scene().Tick(1.0f / 60.0f);
  EXPECT_TRUE(timing.inFrame());
  timing.BeginPhase(FramePhase::Present);
  timing.EndFrame();
  EXPECT_EQ(timing.Summarize().frames, 2u);

  scene().SetFrameStatistics(nullptr);
  scene().Tick(1.0f / 60.0f);
  EXPECT_EQ(timing.Summarize().frames, 2u);
}
