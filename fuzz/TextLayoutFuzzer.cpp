// Text layout and rasterisation with arbitrary bytes: language texts come from files on disk, so
// malformed UTF-8, stray bidi controls, huge words and odd boxes must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/SurfaceTexture.h"
#include "engine/ui/TextRasterizer.h"

// The game's texts are a title or a few lines at most: longer inputs only make each run slower
// without reaching new code. One glyph size (smaller ones only when best fit shrinks the text)
// keeps the font's glyph cache warm between runs. Together: thousands of runs a second.
constexpr size_t kMaxTextBytes = 32;
constexpr int kFontSize = 12;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* kLanguages[] = {"English", "Arabic", "Thai", "Japanese", "Korean", "Chinese", "Russian",
                                     "Vietnamese", "German"};
  if (size < 4 || size > 4 + kMaxTextBytes) return -1;  // -1: not kept in the corpus
  engine::ui::TextStyle style;
  style.language = kLanguages[data[0] % (sizeof(kLanguages) / sizeof(kLanguages[0]))];
  uint8_t flags = data[1];
  style.wrap = flags & 1;
  style.bestFit = flags & 2;
  style.outline = flags & 4;
  style.shadow = flags & 8;
  style.alignment = static_cast<engine::ui::TextAnchor>((flags >> 4) % 9);
  style.fontSize = kFontSize;
  style.minSize = kFontSize - data[2] % 5;
  style.maxSize = kFontSize;
  style.boxWidth = data[3] * 2;
  style.boxHeight = data[3];
  style.text.assign(reinterpret_cast<const char*>(data + 4), size - 4);
  engine::render::SurfaceTexture owner(engine::ui::TextRasterizer::Render(style).surface);
  (void)engine::ui::ToUpper(style.text, style.language);
  return 0;
}
