// Text layout and rasterisation with arbitrary bytes: language texts come from files on disk, so
// malformed UTF-8, stray bidi controls, huge words and odd boxes must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/SurfaceTexture.h"
#include "engine/ui/TextRasterizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* kLanguages[] = {"English", "Arabic", "Thai", "Japanese", "Korean", "Chinese", "Russian",
                                     "Vietnamese", "German"};
  if (size < 4) return 0;
  engine::ui::TextStyle style;
  style.language = kLanguages[data[0] % (sizeof(kLanguages) / sizeof(kLanguages[0]))];
  uint8_t flags = data[1];
  style.wrap = flags & 1;
  style.bestFit = flags & 2;
  style.outline = flags & 4;
  style.shadow = flags & 8;
  style.alignment = static_cast<engine::ui::TextAnchor>((flags >> 4) % 9);
  style.fontSize = 8 + data[2] % 64;
  style.minSize = 8;
  style.maxSize = 8 + data[2] % 64;
  style.boxWidth = data[3] * 4;
  style.boxHeight = data[3] * 2;
  size_t n = size - 4;
  if (n > 600) n = 600;  // texts of the game are short; keep runs fast
  style.text.assign(reinterpret_cast<const char*>(data + 4), n);
  engine::render::SurfaceTexture owner(engine::ui::TextRasterizer::Render(style).surface);
  (void)engine::ui::ToUpper(style.text, style.language);
  return 0;
}
