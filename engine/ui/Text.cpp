/*
 * Keeps a rasterised copy of a text in step with its settings and draws it as one tinted quad.
 * Each visible Draw calls Rebuild, which fills a style in screen pixels and rasterises again only
 * if that style or the scale differs from the last one used. The raster is measured in pixels, so
 * the code divides by the scale it was made at to place it in canvas units, then maps it to the
 * screen.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Built on the first call, so it is ready even for code that runs during static initialisation.
std::string& DefaultLanguage() {
  static std::string language = "English";
  return language;
}
int Px(float units, float scale) { return std::max(0, static_cast<int>(std::lround(units * scale))); }
}  // namespace

void Text::SetDefaultLanguage(const std::string& language) { DefaultLanguage() = language; }
const std::string& Text::defaultLanguage() { return DefaultLanguage(); }

TextStyle Text::CurrentStyle(float scale) const {
  TextStyle s;
  FillStyle(scale, s);
  return s;
}

void Text::FillStyle(float scale, TextStyle& s) const {
  s.language = language();
  if (upperCase_) {
    // The cached result depends on both the text and the language, so a change of either one
    // redoes it.
    if (upperSource_ != text_ || upperLanguage_ != s.language || (upperResult_.empty() && !text_.empty())) {
      upperSource_ = text_;
      upperLanguage_ = s.language;
      upperResult_ = ToUpper(text_, s.language);
    }
    s.text = upperResult_;
  } else {
    s.text = text_;
  }
  // Rounding at a small scale could give 0, so sizes are held at one pixel or more: 10 units at a
  // scale of 0.04 round to 0 and become 1.
  s.fontSize = std::max(1, Px(static_cast<float>(fontSize_), scale));
  s.bold = bold_;
  s.bestFit = bestFit_;
  s.minSize = std::max(1, Px(static_cast<float>(minSize_), scale));
  s.maxSize = std::max(1, Px(static_cast<float>(maxSize_), scale));
  s.wrap = wrap_;
  s.lineSpacing = lineSpacing_;
  s.alignment = alignment_;
  Color c = color();
  s.color = {c.r, c.g, c.b, 1.0f};  // alpha is a tint at draw time
  s.outline = outline_;
  s.outlineColor = outlineColor_;
  s.outlineDistance = outline_ ? std::max(1, Px(outlineDistance_, scale)) : 0;
  s.shadow = shadow_;
  s.shadowColor = shadowColor_;
  s.shadowOffset = shadow_ ? shadowOffset_ * scale : Vector2{};
  if (RectTransform* rt = rectTransform()) {
    Rect r = rt->rect();
    // A box side of 0 means no limit. The width counts for wrapping or best fit, the height for
    // best fit alone, so resizing a box that does not matter causes no new raster.
    s.boxWidth = (wrap_ || bestFit_) ? Px(r.width, scale) : 0;
    s.boxHeight = bestFit_ ? Px(r.height, scale) : 0;
  } else {
    s.boxWidth = s.boxHeight = 0;
  }
}

void Text::Rebuild(float scale) {
  if (scale <= 0.0f) scale = 1.0f;
  FillStyle(scale, pendingStyle_);
  const TextStyle& style = pendingStyle_;
  if (hasRaster_ && style == rasterStyle_ && scale == rasterScale_) return;
  rasterStyle_ = style;
  rasterScale_ = scale;
  hasRaster_ = true;
  ++rasterizations_;
  if (style.text.empty()) {
    raster_ = {};
    texture_.Clear();
    return;
  }
  raster_ = TextRasterizer::Render(style);
  texture_.Set(raster_.surface);  // the texture owns it now
}

float Text::usedFontSize() const { return hasRaster_ ? static_cast<float>(raster_.fontSize) / rasterScale_ : 0.0f; }

Vector2 Text::renderedSize() const {
  // The margins for outline and shadow are left out, so that alignment places the letters
  // themselves and an outline does not shift them.
  if (!hasRaster_ || raster_.width == 0) return {};
  float w = static_cast<float>(raster_.width - raster_.marginLeft - raster_.marginRight);
  float h = static_cast<float>(raster_.height - raster_.marginTop - raster_.marginBottom);
  return {w / rasterScale_, h / rasterScale_};
}

void Text::Draw(render::RenderContext& context, float canvasToScreen) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = FinalColor();
  // Leaving before Rebuild means a fully faded text costs no rasterisation, even if it changes
  // meanwhile.
  if (c.a <= 0.0f) return;
  Rebuild(canvasToScreen);
  if (texture_.empty()) return;
  float s = rasterScale_;
  Rect r = rt->rect();
  Vector2 block = renderedSize();
  float bx = r.x + (r.width - block.x) * HorizontalFraction(alignment_);
  float by = r.y + (r.height - block.y) * VerticalFraction(alignment_);
  // Steps out from the letters' block to the corner of the whole raster, margins included. Here y
  // grows upwards, hence the bottom margin for y0.
  float x0 = bx - static_cast<float>(raster_.marginLeft) / s;
  float y0 = by - static_cast<float>(raster_.marginBottom) / s;
  float x1 = x0 + static_cast<float>(raster_.width) / s;
  float y1 = y0 + static_cast<float>(raster_.height) / s;
  Affine2D m = rt->localToCanvas();
  Vector2 a = m.Apply({x0, y0}), b = m.Apply({x1, y1});
  // The transform may mirror the corners, so the smaller coordinate is taken as the origin and the
  // sizes are made positive.
  render::RectF dst{std::min(a.x, b.x) * canvasToScreen, std::min(a.y, b.y) * canvasToScreen,
                    std::fabs(b.x - a.x) * canvasToScreen, std::fabs(b.y - a.y) * canvasToScreen};
  // The raster carries the colour; the tint brings the state tint and every alpha.
  Color t = tint();
  context.DrawTexture(texture_, dst, {t.r, t.g, t.b, c.a});
}

}  // namespace engine::ui
