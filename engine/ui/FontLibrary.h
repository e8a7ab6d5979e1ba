#pragma once
// The Noto faces the UI draws with, opened on first use (the CJK collection is large). One face has
// no fallback of its own, so each language gets a chain: its own face first, then the Latin face
// for the Latin letters and digits its texts may contain.
#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

enum class FontFace { Latin, Arabic, Thai, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

class FontLibrary {
 public:
  // The faces for a language (the game's language names: "English", "Arabic", "Chinese", ...),
  // primary first. Unknown names get the Latin face.
  static std::vector<FontFace> ChainFor(const std::string& language);
  // ICU locale id for a language name ("de", "tr", "zh"...), "en" for unknown names.
  static std::string LocaleFor(const std::string& language);
  static bool IsRightToLeft(const std::string& language);

  // The opened face (bold or regular), or null when its file cannot be opened (logged once).
  static TTF_Font* Get(FontFace face, bool bold = false);
  // Sets the font's pixel size only when it differs (a size change drops SDL_ttf's glyph cache).
  static void SetSize(TTF_Font* font, int pixels);
  // Whether the face has a glyph for the code point.
  static bool Provides(FontFace face, char32_t codePoint, bool bold = false);
  // The first face of the chain that has the glyph; the primary face when none has.
  static FontFace FaceFor(const std::vector<FontFace>& chain, char32_t codePoint, bool bold = false);
  // The file and collection index behind a face.
  static std::string FilePath(FontFace face, bool bold);
  static long FaceIndex(FontFace face);
  // Faces opened so far (the CJK collection only opens when a text needs it).
  static int OpenedCount();
  static bool IsOpen(FontFace face, bool bold = false);
  // Closes every font and SDL_ttf (end of the process, tests).
  static void Shutdown();
};

}  // namespace engine::ui
