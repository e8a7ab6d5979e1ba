// The longest frame while a network fault plays, against the longest frame of the same screen with
// nothing in flight, measured one after the other in one run for each fault.
//
// The frame is the leaderboard screen as a player scrolls it (120 pooled rows, the list moving
// every frame) with leaderboard requests going out back to back to a loopback peer that
// misbehaves: nobody listening, silence after the accept, a trickle, a 5xx, garbage, a 50 MiB
// body (with and without its length), a redirect loop. Frames are paced at 60 per second; the time
// measured is the frame's work. The baseline is the same screen and scrolling without a request.
//   network_fault_frame_bench [SECONDS_PER_FAULT]   (default 3)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HTTPRequester/HTTPRequester.h"
#include "HTTPRequester/Transfers.h"
#include "UIManagement/UIManager.h"
#include "core/PoolManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/LocalizationManager.h"
#include "support/NetworkFaults.h"
#include "support/ScriptedHttpPeer.h"
#include "ui/Leaderboard.h"
#include "ui/LeaderboardGallery.h"
#include "ui/ScreenNames.h"
#include "ui/TarvikScreens.h"

namespace {

using Clock = std::chrono::steady_clock;
using Com::Quenlow::Networking::HTTPRequester;

struct Frames {
  std::vector<double> ms;
  double Longest() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
  double Quantile(double q) const {
    if (ms.empty()) return 0.0;
    std::vector<double> s = ms;
    size_t i = std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())));
    std::nth_element(s.begin(), s.begin() + static_cast<long>(i), s.end());
    return s[i];
  }
};

struct Screen {
  engine::Scene scene;
  tarvik::Leaderboard* board = nullptr;
  int frame = 0;

  Screen() {
    scene.CreateGameObject("Localization")->AddComponent<tarvik::LocalizationManager>();
    auto* pools = scene.CreateGameObject("Pools")->AddComponent<tarvik::PoolManager>();
    pools->poolConfig.emplace_back(tarvik::LeaderboardScreenItem::POOL_ID, tarvik::LeaderboardScreenItem::MakeTemplate(),
                                   tarvik::LeaderboardScreenItem::POOL_SIZE);
    pools->Init();
    tarvik::TarvikScreens::Build(scene);
    scene.Tick(1.0f / 60);
    using Com::Quenlow::UI::UIManager;
    UIManager::Show(tarvik::ScreenNames::MENU);
    UIManager::Show(tarvik::ScreenNames::LEADERBOARD);
    board = dynamic_cast<tarvik::Leaderboard*>(UIManager::GetScreenByName(tarvik::ScreenNames::LEADERBOARD));
    board->OnLoadComplete(board->GetAwaitedLoad(), tarvik::LeaderboardResponse(Com::Quenlow::Networking::Response::HTTPResponse(
                                                       tarvik::LeaderboardGallery::SampleBody(120))));
    for (int i = 0; i < 240; ++i) Step();  // every page added, the rows settled
  }

  void Step() {
    // Down the list and back up, as a thumb does.
    const float t = static_cast<float>(frame++ % 240) / 120.0f;
    board->GetScroll()->SetVerticalNormalizedPosition(t <= 1.0f ? 1.0f - t : t - 1.0f);
    scene.Tick(1.0f / 60);
  }
};

double PacedFrame(Screen& s, Clock::time_point& next) {
  std::this_thread::sleep_until(next);
  next += std::chrono::microseconds(16667);
  const auto start = Clock::now();
  s.Step();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  if (seconds <= 0.0) {
    std::fprintf(stderr, "usage: network_fault_frame_bench [SECONDS_PER_FAULT]\n");
    return 2;
  }
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  Screen screen;
  const int frames = static_cast<int>(seconds * 60.0);
  double worstRatio = 0.0, worstFault = 0.0;
  std::printf("%-30s %12s %12s %12s %12s %8s %9s\n", "fault", "base p99 ms", "base max ms", "fault p99 ms",
              "fault max ms", "ratio", "requests");
  for (const tarvik::test::NetworkFault& fault : tarvik::test::NetworkFaults()) {
    std::optional<tarvik::test::ScriptedHttpPeer> peer;
    if (fault.handler) peer.emplace(fault.handler);
    const std::string url = peer ? peer->Url("/leaderboard?gameModeId=1")
                                 : "http://127.0.0.1:" + std::to_string(tarvik::test::ScriptedHttpPeer::ClosedPort()) + "/";
    Frames base, faulty;
    auto tick = Clock::now();
    for (int i = 0; i < frames; ++i) base.ms.push_back(PacedFrame(screen, tick));
    int requests = 0;
    bool inFlight = false;
    tick = Clock::now();
    for (int i = 0; i < frames; ++i) {
      if (!inFlight) {
        inFlight = true;
        ++requests;
        HTTPRequester::DoGet(url, {{"Authorization", "Basic dGVzdDp0ZXN0"}}, [&](const auto&) { inFlight = false; },
                             [&] { inFlight = false; }, fault.timeout);
      }
      faulty.ms.push_back(PacedFrame(screen, tick));
    }
    // What is still out is dropped with its peer.
    Com::Quenlow::Networking::Transfers::ResetForTests();
    const double ratio = base.Longest() > 0 ? faulty.Longest() / base.Longest() : 0.0;
    worstRatio = std::max(worstRatio, ratio);
    worstFault = std::max(worstFault, faulty.Longest());
    std::printf("%-30s %12.3f %12.3f %12.3f %12.3f %8.2f %9d\n", fault.name.c_str(), base.Quantile(0.99), base.Longest(),
                faulty.Quantile(0.99), faulty.Longest(), ratio, requests);
    std::fflush(stdout);
  }
  std::printf("longest frame under any fault: %.3f ms of work (budget 16 ms); worst ratio to its baseline %.2f\n",
              worstFault, worstRatio);
  return worstFault < 16.0 ? 0 : 1;
}
