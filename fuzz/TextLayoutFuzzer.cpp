// Text layout and rasterisation with arbitrary bytes: language texts come from files on disk, so
// malformed UTF-8, stray bidi controls, huge words and odd boxes must never crash.
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SurfaceTexture.h"
#include "engine/ui/TextRasterizer.h"

namespace {

// The game's texts are a title or a few lines at most: longer inputs only make each run slower
// without reaching new code. One glyph size keeps the fonts' glyph caches warm between runs: a size
// change drops a font's cache, and every glyph is then loaded and hinted again.
constexpr size_t kMaxTextBytes = 32;
constexpr int kFontSize = 12;
// The costly styles run on one input in eight, so each is still reached all the time: the outline
// (eight more passes over the coverage) and best fit (the text laid out once more for every size
// it tries, and each size drops the glyph cache). Which inputs is decided by a hash of the whole
// input, not by a bit of it: the fuzzer keeps inputs with more coverage and would soon be
// mutating costly ones only.
bool Costly(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return (h >> 29) == 0;
}

const char* const kLanguages[] = {"English", "Arabic", "Thai", "Japanese", "Korean", "Chinese", "Russian",
                                  "Vietnamese", "German"};
constexpr size_t kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);

}  // namespace

// Before the first input: every face of every language's chain, its line breaker and its casing
// data; the glyphs most inputs hold (printable ASCII, the replacement mark that stands for bad
// UTF-8) at the one size; and a shaping plan for a letter of every script in every language (a
// piece is shaped with the script of its first letter). Made lazily, these grow caches during
// runs, which the fuzzer takes for a leak and answers by running the input again to check.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string sample = "\xd9\xa2 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xe0\xb8\x81\xe0\xb8\xb2 \xe6\x97\xa5\xe6\x9c\xac \xed\x95\x9c \xd0\x96 \xef\xbf\xbd ";
  for (char c = ' '; c <= '~'; ++c) sample += c;
  std::vector<std::string> scripts;
  for (int code = 0; code < USCRIPT_CODE_LIMIT; ++code) {
    UChar text[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uscript_getSampleString(static_cast<UScriptCode>(code), text, 8, &status);
    if (U_FAILURE(status) || length <= 0) continue;
    char utf8[32];
    int32_t written = 0;
    u_strToUTF8(utf8, sizeof(utf8), &written, text, length, &status);
    if (U_SUCCESS(status) && written > 0) scripts.emplace_back(utf8, static_cast<size_t>(written));
  }
  for (const char* language : kLanguages) {
    engine::ui::TextStyle style;
    style.language = language;
    style.text = sample;
    style.fontSize = kFontSize;
    style.maxSize = kFontSize;
    style.wrap = true;
    style.boxWidth = 200;
    style.outline = true;
    style.shadow = true;
    engine::render::SurfaceTexture owner(engine::ui::TextRasterizer::Render(style).surface);
    (void)engine::ui::ToUpper(style.text, style.language);
    style.outline = style.shadow = false;
    for (const std::string& letter : scripts) {
      style.text = letter;
      engine::render::SurfaceTexture piece(engine::ui::TextRasterizer::Render(style).surface);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 4 + kMaxTextBytes) return -1;  // -1: not kept in the corpus
  engine::ui::TextStyle style;
  style.language = kLanguages[data[0] % kLanguageCount];
  const uint8_t flags = data[1];
  const bool costly = Costly(data, size);
  style.wrap = flags & 1;
  style.bestFit = (flags & 2) && costly;
  style.outline = (flags & 4) && costly;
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
