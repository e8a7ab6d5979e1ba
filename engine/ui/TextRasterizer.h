#pragma once
// Turns a text into pixels: upper-casing aside, the whole path a UI text takes. Lines are broken at
// the places ICU's line iterator allows for the language (Thai has no spaces between words), each
// line is split into bidirectional runs with ICU (digits inside Arabic keep their order), each run
// into pieces per font of the language's chain, and every piece is shaped by SDL_ttf's HarfBuzz.
// Outline and shadow are copies of the glyph coverage drawn behind the text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

struct SDL_Surface;

namespace engine::ui {

struct TextStyle {
  std::string text;               // UTF-8
  std::string language = "English";
  int fontSize = 40;              // pixels
  bool bold = false;
  // Largest size in [minSize, maxSize] whose wrapped block fits the box. With wrap on, a text too
  // long for one line takes two lines at the full size when the box is tall enough for them, and
  // shrinks only when those do not fit; a line that fits stays as it is.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  bool wrap = true;               // break lines to the box's width
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;  // only its horizontal part matters here
  Color color = Color::White();
  bool outline = false;
  Color outlineColor = Color::Black();
  int outlineDistance = 2;        // pixels
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowOffset{2, -2};    // pixels, y up
  int boxWidth = 0;               // pixels; 0 means unbounded
  int boxHeight = 0;

  bool operator==(const TextStyle&) const = default;
};

struct TextRaster {
  SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller; null for empty text
  int width = 0;
  int height = 0;
  int fontSize = 0;                // the size used (after best fit)
  int lines = 0;
  // Where the text's own block starts inside the surface (outline and shadow add a margin).
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

// One shaped piece of a laid-out line: a single font and direction.
struct LaidPiece {
  std::string text;  // UTF-8, logical order
  int face = 0;      // FontFace
  bool rtl = false;
  int width = 0;     // pixels
};
struct LaidLine {
  std::vector<LaidPiece> pieces;  // visual order, left to right
  int width = 0;
  // The line's characters, pieces joined in visual order.
  std::string Joined() const;
};

class TextRasterizer {
 public:
  // The lines and pieces Render would draw (at the best-fit size when asked).
  static std::vector<LaidLine> Layout(const TextStyle& style);
  static TextRaster Render(const TextStyle& style);
  // Size of the text block (without outline or shadow margins) at a size; for best fit and layout.
  static Vector2 Measure(const TextStyle& style, int fontSize, int* lineCount = nullptr);
  // The size best fit would choose for the box.
  static int BestFitSize(const TextStyle& style);
  // Code points of a UTF-8 text (invalid bytes become U+FFFD).
  static std::u32string Decode(const std::string& utf8);
};

// Upper case by the language's rules (German ß -> SS, Turkish i -> İ), through ICU.
std::string ToUpper(const std::string& utf8, const std::string& language);

}  // namespace engine::ui
