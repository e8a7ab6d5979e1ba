#pragma once
// The F3 overlay: the recent frames' figures (fps, frame time and work percentiles, the longest
// frame's phase, memory) in a small box over everything else. The text is set again twice a second,
// not every frame, so the overlay costs about nothing while it shows.
#include <string>

#include "engine/render/IRenderLayer.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {
class FrameStatistics;
}

namespace engine::render {

class FrameStatsOverlay : public IRenderLayer {
 public:
  static constexpr double kRefreshSeconds = 0.5;

  explicit FrameStatsOverlay(const FrameStatistics& statistics) : statistics_(statistics) {}
  ~FrameStatsOverlay() override;
  FrameStatsOverlay(const FrameStatsOverlay&) = delete;
  FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

  void Toggle() { SetVisible(!visible_); }
  void SetVisible(bool visible);
  bool visible() const { return visible_; }
  // Sets the text from the statistics when it is older than kRefreshSeconds (`now`: seconds on any
  // steady clock).
  void Refresh(double now);
  const std::string& text() const { return text_; }

  void Draw(RenderContext& context) override;
  int layerOrder() const override { return 1 << 30; }

 private:
  const FrameStatistics& statistics_;
  bool visible_ = false;
  double refreshedAt_ = -1.0;
  std::string text_;
  SurfaceTexture image_;
};

}  // namespace engine::render
