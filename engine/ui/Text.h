#pragma once
// A UI text drawn with the font of its language (the default language unless set per text): best
// fit between a minimum and a maximum size, alignment in its rectangle, wrapping, outline and
// shadow, optional upper-casing by the language's rules. The rasterised text is kept as a texture
// and rebuilt only when the text, its size, colour, style or box change; alpha changes (fades) only
// tint the texture.
#include <string>

#include "engine/Math.h"
#include "engine/render/SurfaceTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRasterizer.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  // The language every text uses unless it names its own (set once the game chose its language).
  static void SetDefaultLanguage(const std::string& language);
  static const std::string& defaultLanguage();

  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  void SetBestFit(bool on, int minSize = 10, int maxSize = 40) {
    bestFit_ = on;
    minSize_ = minSize;
    maxSize_ = maxSize;
  }
  bool bestFit() const { return bestFit_; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  void SetWrap(bool on) { wrap_ = on; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  void SetBold(bool on) { bold_ = on; }
  void SetUpperCase(bool on) { upperCase_ = on; }
  // Empty: the default language.
  void SetLanguage(const std::string& language) { language_ = language; }
  const std::string& language() const { return language_.empty() ? defaultLanguage() : language_; }
  // Distance and offset in canvas units.
  void SetOutline(bool on, Color color = Color::Black(), float distance = 2.0f) {
    outline_ = on;
    outlineColor_ = color;
    outlineDistance_ = distance;
  }
  void SetShadow(bool on, Color color = {0, 0, 0, 0.5f}, Vector2 offset = {2, -2}) {
    shadow_ = on;
    shadowColor_ = color;
    shadowOffset_ = offset;
  }

  // Brings the raster up to date for a canvas scale (screen pixels per canvas unit).
  void Rebuild(float canvasScale);
  // Rasterisations so far (a still text is rasterised once).
  int rasterizations() const { return rasterizations_; }
  // The size the last raster used (best fit's choice), in canvas units.
  float usedFontSize() const;
  // Size of the last raster's text block, in canvas units.
  Vector2 renderedSize() const;
  render::SurfaceTexture& texture() { return texture_; }
  // The style the next raster would use at a canvas scale.
  TextStyle CurrentStyle(float canvasScale) const;
  // The same, written over `out` (its strings keep their storage: no allocation per frame).
  void FillStyle(float canvasScale, TextStyle& out) const;

  void Draw(render::RenderContext& context, float canvasToScreen) override;

 private:
  std::string text_;
  std::string language_;
  int fontSize_ = 40;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  bool bold_ = false;
  bool upperCase_ = false;
  bool outline_ = false;
  Color outlineColor_ = Color::Black();
  float outlineDistance_ = 2.0f;
  bool shadow_ = false;
  Color shadowColor_{0, 0, 0, 0.5f};
  Vector2 shadowOffset_{2, -2};

  // Upper-casing runs through ICU: keep the last result rather than redo it every frame.
  mutable std::string upperSource_, upperLanguage_, upperResult_;

  render::SurfaceTexture texture_;
  TextStyle pendingStyle_;  // compared with rasterStyle_ each draw
  TextStyle rasterStyle_;
  bool hasRaster_ = false;
  TextRaster raster_;
  float rasterScale_ = 1.0f;
  int rasterizations_ = 0;
};

}  // namespace engine::ui
