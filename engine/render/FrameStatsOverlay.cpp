/*
 * Turns the statistics of recent frames into a text image and draws it over a dark box near the
 * top left. SetVisible controls whether RenderLayers knows the overlay, and Refresh must be called
 * regularly to renew the image that Draw shows.
 */
#include "engine/render/FrameStatsOverlay.h"

#include "engine/FrameStatistics.h"
#include "engine/ui/TextRasterizer.h"

namespace engine::render {

// The layer list holds a raw pointer, so it must be gone before this object is.
FrameStatsOverlay::~FrameStatsOverlay() { RenderLayers::Remove(this); }

void FrameStatsOverlay::SetVisible(bool visible) {
  visible_ = visible;
  refreshedAt_ = -1.0;  // fresh figures the moment it opens
  if (visible) RenderLayers::Add(this);
  else RenderLayers::Remove(this);
}

void FrameStatsOverlay::Refresh(double now) {
  // A negative refreshedAt_ means no figures since opening, so the first call gets through at
  // once.
  if (!visible_ || (refreshedAt_ >= 0.0 && now - refreshedAt_ < kRefreshSeconds)) return;
  refreshedAt_ = now;
  text_ = FrameStatistics::OverlayText(statistics_.SummarizeRecent());
  ui::TextStyle style;
  style.text = text_;
  style.fontSize = 30;
  style.wrap = false;
  style.shadow = true;
  style.shadowColor = {0, 0, 0, 0.8f};
  image_.Set(ui::TextRasterizer::Render(style).surface);
}

void FrameStatsOverlay::Draw(RenderContext& context) {
  if (!visible_ || image_.empty()) return;
  const float w = float(image_.width()), h = float(image_.height());
  const float top = context.size().y - 24.0f;
  context.FillRect({12.0f, top - h - 12.0f, w + 24.0f, h + 24.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
  context.DrawTexture(image_, {24.0f, top - h - 6.0f, w, h});
}

}  // namespace engine::render
