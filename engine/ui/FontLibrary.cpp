/*
 * Maps language names to font faces and opens those faces through SDL_ttf, keeping them in one
 * shared store keyed by face and weight. Get is the gate: it starts the library on demand, answers
 * from the store, and remembers failures so a missing file is not tried again on each call.
 * FaceFor walks a language's chain through Provides and Get, so looking for a glyph can open
 * fonts. Shutdown empties the store, after which Get starts over.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "engine/Log.h"

namespace engine::ui {
namespace {

constexpr const char* kTrueType = "/usr/share/fonts/truetype/noto/";
constexpr const char* kOpenType = "/usr/share/fonts/opentype/noto/";

struct Fonts {
  bool initialised = false;
  bool initFailed = false;
  bool ownsInit = false;
  std::map<std::pair<FontFace, bool>, TTF_Font*> open;
  std::set<std::pair<FontFace, bool>> failed;
  std::map<TTF_Font*, int> sizes;
};

Fonts& F() {
  // Built on the first call, before Get registers its exit handler. Exit work runs in reverse
  // order, so Shutdown still finds these maps alive.
  static Fonts f;
  return f;
}

std::string Lower(std::string s) {
  // tolower is undefined for most negative values, which a plain char may hold for non-ASCII
  // bytes; hence the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::vector<FontFace> FontLibrary::ChainFor(const std::string& language) {
  std::string l = Lower(language);
  if (l == "arabic") return {FontFace::Arabic, FontFace::Latin};
  if (l == "thai") return {FontFace::Thai, FontFace::Latin};
  if (l == "japanese") return {FontFace::Japanese, FontFace::Latin};
  if (l == "korean") return {FontFace::Korean, FontFace::Latin};
  // Plain Chinese draws with the simplified face, though LocaleFor keeps its locale as the bare
  // zh.
  if (l == "chinese" || l == "chinesesimplified") return {FontFace::SimplifiedChinese, FontFace::Latin};
  if (l == "chinesetraditional") return {FontFace::TraditionalChinese, FontFace::Latin};
  return {FontFace::Latin};
}

std::string FontLibrary::LocaleFor(const std::string& language) {
  static const std::map<std::string, std::string> locales = {
      {"chinese", "zh"},   {"chinesesimplified", "zh_Hans"}, {"chinesetraditional", "zh_Hant"},
      {"english", "en"},   {"spanish", "es"},                {"arabic", "ar"},
      {"german", "de"},    {"korean", "ko"},                 {"french", "fr"},
      {"russian", "ru"},   {"japanese", "ja"},               {"italian", "it"},
      {"portuguese", "pt"}, {"vietnamese", "vi"},            {"thai", "th"},
      {"turkish", "tr"},   {"dutch", "nl"},                  {"polish", "pl"},
  };
  auto it = locales.find(Lower(language));
  return it == locales.end() ? "en" : it->second;
}

bool FontLibrary::IsRightToLeft(const std::string& language) { return Lower(language) == "arabic"; }

std::string FontLibrary::FilePath(FontFace face, bool bold) {
  std::string weight = bold ? "Bold" : "Regular";
  switch (face) {
    case FontFace::Latin: return std::string(kTrueType) + "NotoSans-" + weight + ".ttf";
    case FontFace::Arabic: return std::string(kTrueType) + "NotoSansArabic-" + weight + ".ttf";
    case FontFace::Thai: return std::string(kTrueType) + "NotoSansThai-" + weight + ".ttf";
    // The four East Asian faces share one collection file, and FaceIndex picks the face inside it.
    default: return std::string(kOpenType) + "NotoSansCJK-" + weight + ".ttc";
  }
}

long FontLibrary::FaceIndex(FontFace face) {
  switch (face) {
    case FontFace::Japanese: return 0;
    case FontFace::Korean: return 1;
    case FontFace::SimplifiedChinese: return 2;
    case FontFace::TraditionalChinese: return 3;
    default: return 0;
  }
}

TTF_Font* FontLibrary::Get(FontFace face, bool bold) {
  Fonts& f = F();
  auto key = std::make_pair(face, bold);
  if (auto it = f.open.find(key); it != f.open.end()) return it->second;
  if (f.failed.count(key)) return nullptr;
  if (!f.initialised && !f.initFailed) {
    // Already started elsewhere: ownsInit stays false, so Shutdown leaves the library running.
    if (TTF_WasInit() != 0) {
      f.initialised = true;
    } else if (TTF_Init() != 0) {
      Log::Error(std::string("[Text]: SDL_ttf could not start: ") + TTF_GetError());
      f.initFailed = true;
    } else {
      f.initialised = true;
      f.ownsInit = true;
    }
  }
  if (f.initFailed) return nullptr;
  std::string path = FilePath(face, bold);
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, FaceIndex(face));
  if (!font) {
    Log::Error("[Text]: cannot open font " + path + ": " + TTF_GetError());
    f.failed.insert(key);
    return nullptr;
  }
  // Fonts live for the process; close them at exit so leak checkers see a clean end.
  static const bool closeAtExit = [] { return std::atexit([] { FontLibrary::Shutdown(); }) == 0; }();
  (void)closeAtExit;
  f.open[key] = font;
  // Matches the 32 passed to TTF_OpenFontIndex, so a first SetSize to 32 does nothing.
  f.sizes[font] = 32;
  return font;
}

void FontLibrary::SetSize(TTF_Font* font, int pixels) {
  if (!font) return;
  pixels = std::max(1, pixels);
  // A font with no entry yet gets one of 0, which cannot equal a size of at least 1, so its size
  // is set.
  int& current = F().sizes[font];
  if (current == pixels) return;
  TTF_SetFontSize(font, pixels);
  current = pixels;
}

bool FontLibrary::Provides(FontFace face, char32_t codePoint, bool bold) {
  TTF_Font* font = Get(face, bold);
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

FontFace FontLibrary::FaceFor(const std::vector<FontFace>& chain, char32_t codePoint, bool bold) {
  // With the Japanese chain, a character the Japanese face has does not open the Latin file; one
  // it lacks does.
  for (FontFace face : chain) {
    if (Provides(face, codePoint, bold)) return face;
  }
  return chain.empty() ? FontFace::Latin : chain.front();
}

bool FontLibrary::IsOpen(FontFace face, bool bold) { return F().open.count({face, bold}) > 0; }

int FontLibrary::OpenedCount() { return static_cast<int>(F().open.size()); }

void FontLibrary::Shutdown() {
  Fonts& f = F();
  // Fonts close before TTF_Quit, as SDL_ttf requires. Pointers handed out by Get are dead from
  // here on.
  for (auto& [key, font] : f.open) TTF_CloseFont(font);
  f.open.clear();
  f.sizes.clear();
  f.failed.clear();
  if (f.ownsInit) TTF_Quit();
  f.initialised = false;
  f.ownsInit = false;
  f.initFailed = false;
}

}  // namespace engine::ui
