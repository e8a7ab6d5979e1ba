/*
 * Lays out, measures and draws styled text with SDL_ttf fonts and ICU's text rules. A Layouter
 * cuts the text into paragraphs, wraps each into lines, puts every line's runs in visual order and
 * splits them into pieces of one font each. Layout, Measure and Render all go through it, so a
 * measured size matches what is drawn; best fit repeats Measure at trial sizes. The break
 * iterators sit in static maps without a lock and the fonts are set up anew for each piece, so
 * calls must not overlap across threads.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace engine::ui {
namespace {

// A stretch of a line with one font, direction and script. The text stays in logical order even
// when it runs right to left; the width is filled in by BuildLine once the line is complete.
struct Piece {
  std::string utf8;
  FontFace face = FontFace::Latin;
  bool rtl = false;
  char script[5] = "Latn";
  int width = 0;
};

// Pieces stand in visual order, left to right, whatever the language. A blank line has none but
// still takes its height in the block.
struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  bool paragraphStart = false;  // first line after an explicit line break
};

struct Metrics {
  int ascent = 0;
  int height = 0;
  int advance = 0;       // from one line's top to the next
  int paragraphGap = 0;  // added above the first line of every paragraph but the first
};

// Paragraphs read apart: a gap of this share of a line above each one after the first.
constexpr float kParagraphGap = 0.45f;
// Noto Sans Arabic's own line skip is half as tall again as the Latin face's: Arabic lines keep
// the Latin rhythm with a little room for the deeper letters instead.
constexpr float kArabicLineSkip = 1.2f;
// Paragraphs of up to this many lines are balanced.
constexpr size_t kBalancedLines = 4;

// Top of each line, and the height of the block.
int LineTop(const std::vector<Line>& lines, size_t index, const Metrics& m) {
  // With an advance of 40 and a paragraph gap of 18, a second line that opens a paragraph starts
  // at 58, otherwise at 40.
  int top = 0;
  for (size_t i = 1; i <= index && i < lines.size(); ++i) top += m.advance + (lines[i].paragraphStart ? m.paragraphGap : 0);
  return top;
}
int BlockHeight(const std::vector<Line>& lines, const Metrics& m) {
  return lines.empty() ? 0 : LineTop(lines, lines.size() - 1, m) + m.height;
}

// Korean is read in words: lines break at spaces, never inside a word of Hangul syllables.
bool IsHangul(UChar32 c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// A failed creation leaves the slot null and is tried again on the next call; the caller then
// breaks without regard to words. The iterator keeps the text last set, so it must be set anew
// before each use.
icu::BreakIterator* WordBreaker(const std::string& locale) {
  static std::map<std::string, std::unique_ptr<icu::BreakIterator>> cache;
  auto& slot = cache[locale];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::BreakIterator::createWordInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status)) slot.reset();
  }
  return slot.get();
}

const char* DefaultScript(FontFace face) {
  switch (face) {
    case FontFace::Arabic: return "Arab";
    case FontFace::Thai: return "Thai";
    case FontFace::Japanese:
    case FontFace::Korean:
    case FontFace::SimplifiedChinese:
    case FontFace::TraditionalChinese: return "Hani";
    default: return "Latn";
  }
}

// Size, direction and script are state of the font object, which other pieces use too, so this has
// to run right before every measuring or drawing call.
TTF_Font* Prepare(const Piece& p, int size, bool bold) {
  TTF_Font* font = FontLibrary::Get(p.face, bold);
  if (!font) return nullptr;
  FontLibrary::SetSize(font, size);
  TTF_SetFontDirection(font, p.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, p.script);
  return font;
}

icu::BreakIterator* LineBreaker(const std::string& language) {
  static std::map<std::string, std::unique_ptr<icu::BreakIterator>> cache;
  std::string locale = FontLibrary::LocaleFor(language);
  auto& slot = cache[locale];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status)) slot.reset();
  }
  return slot.get();
}

class Layouter {
 public:
  Layouter(const TextStyle& style, int size)
      : style_(style), size_(size), chain_(FontLibrary::ChainFor(style.language)),
        rtl_(FontLibrary::IsRightToLeft(style.language)) {}

  // Line metrics come from the first face of the chain alone, so a character borrowed from another
  // face does not change the line spacing.
  Metrics metrics() const {
    Metrics m;
    TTF_Font* font = FontLibrary::Get(chain_.front(), style_.bold);
    if (!font) font = FontLibrary::Get(FontFace::Latin, style_.bold);
    if (!font) return m;
    FontLibrary::SetSize(font, size_);
    m.ascent = TTF_FontAscent(font);
    m.height = TTF_FontHeight(font);
    int skip = TTF_FontLineSkip(font);
    if (chain_.front() == FontFace::Arabic) {
      if (TTF_Font* latin = FontLibrary::Get(FontFace::Latin, style_.bold)) {
        FontLibrary::SetSize(latin, size_);
        // A Latin skip of 50 caps the Arabic one at 60. The height is held to the same limit, so
        // that a last line does not stand taller than the rhythm.
        skip = std::min(skip, static_cast<int>(std::lround(TTF_FontLineSkip(latin) * kArabicLineSkip)));
        m.height = std::min(m.height, skip);
      }
    }
    m.advance = std::max(1, static_cast<int>(std::lround(skip * style_.lineSpacing)));
    m.paragraphGap = static_cast<int>(std::lround(m.advance * kParagraphGap));
    return m;
  }

  std::vector<Line> Lines() {
    std::vector<Line> lines;
    icu::UnicodeString all = icu::UnicodeString::fromUTF8(style_.text);
    all.findAndReplace(icu::UnicodeString(u"\r"), icu::UnicodeString());
    int32_t from = 0;
    // The end itself is a valid start: a text ending in a line break gets a blank last line, and
    // an empty text gives one blank line.
    while (from <= all.length()) {
      int32_t nl = all.indexOf(static_cast<char16_t>(u'\n'), from);
      int32_t to = nl < 0 ? all.length() : nl;
      const size_t first = lines.size();
      Paragraph(icu::UnicodeString(all, from, to - from), lines);
      if (from > 0 && first < lines.size()) lines[first].paragraphStart = true;
      if (nl < 0) break;
      from = nl + 1;
    }
    return lines;
  }

  int Width(const icu::UnicodeString& text) { return BuildLine(text).width; }

 private:
  void Paragraph(const icu::UnicodeString& para, std::vector<Line>& out) {
    int maxW = style_.boxWidth;
    icu::BreakIterator* breaker = LineBreaker(style_.language);
    if (!style_.wrap || maxW <= 0 || !breaker || para.isEmpty()) {
      out.push_back(BuildLine(para));
      return;
    }
    // The iterator refers to this string rather than copying it, so the paragraph must stay
    // unchanged until the breaks are collected.
    breaker->setText(para);
    const std::string locale = FontLibrary::LocaleFor(style_.language);
    const bool korean = locale.rfind("ko", 0) == 0;
    // Chinese: ICU may break between any two characters; where its dictionary sees a word, the
    // word stays whole.
    icu::BreakIterator* words = locale.rfind("zh", 0) == 0 ? WordBreaker(locale) : nullptr;
    if (words) words->setText(para);
    auto allowed = [&](int32_t b) {
      if (b >= para.length()) return true;
      if (korean) {
        const UChar32 before = para.char32At(para.moveIndex32(b, -1));
        const UChar32 after = para.char32At(b);
        return !(IsHangul(before) && IsHangul(after));
      }
      if (words) return static_cast<bool>(words->isBoundary(b));
      return true;
    };
    // The allowed breaks and the width of every piece between two of them are measured once; the
    // wraps below only add them up.
    std::vector<int32_t> breaks;
    breaker->first();
    for (int32_t b = breaker->next(); b != icu::BreakIterator::DONE; b = breaker->next()) {
      if (allowed(b)) breaks.push_back(b);
    }
    // Keyed by the span from a line's start to a break, shaped as a whole because kerning and
    // joined letters make it differ from the sum of its parts. Balancing asks for many of the same
    // spans again.
    std::map<std::pair<int32_t, int32_t>, int> measured;
    auto width = [&](int32_t a, int32_t b) {
      auto [it, fresh] = measured.try_emplace({a, b}, 0);
      if (fresh) it->second = Width(icu::UnicodeString(para, a, b - a));
      return it->second;
    };
    // Greedy: as much on each line as fits in `w`.
    auto wrap = [&](int w) {
      // Say w is 100 and the breaks are 4, 9 and 15, with spans 0-4, 0-9 and 0-15 measuring 40, 90
      // and 150. The fit moves to 9, the third break closes 0-9, and 9-15 is tried again from the
      // new start.
      std::vector<std::pair<int32_t, int32_t>> spans;
      int32_t start = 0, fit = 0;
      for (int32_t b : breaks) {
        if (width(start, b) <= w) {
          fit = b;
          continue;
        }
        if (fit > start) {
          spans.emplace_back(start, fit);
          start = fit;
        }
        if (width(start, b) <= w) {
          fit = b;
        } else {
          // One unbreakable piece wider than the box: it gets a line of its own.
          spans.emplace_back(start, b);
          start = fit = b;
        }
      }
      if (start < para.length()) spans.emplace_back(start, para.length());
      return spans;
    };
    std::vector<std::pair<int32_t, int32_t>> spans = wrap(maxW);
    // A short paragraph is balanced: the narrowest width that keeps its number of lines, so no
    // line is left with one stranded word while the others are full.
    if (spans.size() >= 2 && spans.size() <= kBalancedLines) {
      // hi is always a width known to keep the line count, so stopping within 2 pixels still
      // leaves a valid wrap. Two lines of 390 and 70 pixels in a box of 400 can even out to about
      // 230 each, where the breaks allow it.
      int lo = maxW / 2, hi = maxW;
      while (hi - lo > 2) {
        const int mid = (lo + hi) / 2;
        if (wrap(mid).size() <= spans.size()) hi = mid;
        else lo = mid;
      }
      spans = wrap(hi);
    }
    for (auto [a, b] : spans) out.push_back(BuildLine(icu::UnicodeString(para, a, b - a)));
  }

  // Works on one finished line, because bidirectional reordering must come after wrapping:
  // reordered first, a wrapped sentence would have its words on the wrong lines.
  Line BuildLine(icu::UnicodeString text) {
    // Trailing spaces at a break do not count.
    int32_t end = text.length();
    while (end > 0 && u_isWhitespace(text.charAt(end - 1))) --end;
    text.truncate(end);
    Line line;
    if (text.isEmpty()) return line;

    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(text.length(), 0, &status);
    if (U_SUCCESS(status)) {
      // A right-to-left language fixes the base direction; other languages take it from the first
      // strongly directional character, so an Arabic sentence under English is still laid out from
      // the right. The bidi object points into the text's buffer, so the text must not change
      // before it is closed.
      ubidi_setPara(bidi, text.getBuffer(), text.length(), rtl_ ? UBIDI_RTL : UBIDI_DEFAULT_LTR, nullptr, &status);
    }
    int32_t runs = U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
    if (U_FAILURE(status) || runs <= 0) {
      AddRun(text, 0, text.length(), false, line);
    } else {
      for (int32_t i = 0; i < runs; ++i) {
        int32_t start = 0, length = 0;
        UBiDiDirection dir = ubidi_getVisualRun(bidi, i, &start, &length);
        AddRun(text, start, start + length, dir == UBIDI_RTL, line);
      }
    }
    if (bidi) ubidi_close(bidi);
    for (Piece& p : line.pieces) {
      TTF_Font* font = Prepare(p, size_, style_.bold);
      int w = 0, h = 0;
      if (font && !p.utf8.empty()) TTF_SizeUTF8(font, p.utf8.c_str(), &w, &h);
      p.width = w;
      line.width += w;
    }
    return line;
  }

  // Splits one run (logical order) into pieces per font; an RTL run's pieces go right to left.
  void AddRun(const icu::UnicodeString& text, int32_t start, int32_t end, bool rtl, Line& line) {
    std::vector<Piece> pieces;
    icu::UnicodeString current;
    FontFace face = chain_.front();
    bool have = false;
    auto flush = [&] {
      if (current.isEmpty()) return;
      Piece p;
      p.face = face;
      p.rtl = rtl;
      SetScript(current, p);
      current.toUTF8String(p.utf8);
      pieces.push_back(std::move(p));
      current.remove();
    };
    for (int32_t i = start; i < end;) {
      UChar32 c = text.char32At(i);
      int32_t next = text.moveIndex32(i, 1);
      // Bidi controls (isolates around a signed number, marks) have done their work in the
      // ordering above: they are not drawn, so no font shows them as a box.
      if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) {
        i = next;
        continue;
      }
      // The current face is kept as long as it has the character, even if an earlier one in the
      // chain has it too, and spaces do not switch it. This keeps words from being split between
      // fonts needlessly.
      bool keep = have && (FontLibrary::Provides(face, static_cast<char32_t>(c), style_.bold) || u_isWhitespace(c));
      if (!keep) {
        FontFace want = FontLibrary::FaceFor(chain_, static_cast<char32_t>(c), style_.bold);
        if (!have || want != face) {
          // Flushed before the face changes, since flush labels the collected text with the
          // current face.
          flush();
          face = want;
          have = true;
        }
      }
      current.append(c);
      i = next;
    }
    flush();
    // Only the order of the pieces is turned; the characters inside each stay logical and the
    // font's direction setting places them.
    if (rtl) std::reverse(pieces.begin(), pieces.end());
    for (auto& p : pieces) line.pieces.push_back(std::move(p));
  }

  // The first character with a script of its own decides: "1. Привет" gives Cyrl, while digits
  // alone keep the face's default. The font's shaping rules are chosen by this code.
  static void SetScript(const icu::UnicodeString& s, Piece& p) {
    const char* code = DefaultScript(p.face);
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
      UErrorCode status = U_ZERO_ERROR;
      UScriptCode sc = uscript_getScript(s.char32At(i), &status);
      if (U_FAILURE(status) || sc == USCRIPT_COMMON || sc == USCRIPT_INHERITED) continue;
      const char* name = uscript_getShortName(sc);
      if (name && std::char_traits<char>::length(name) == 4) code = name;
      break;
    }
    std::copy(code, code + 4, p.script);
    p.script[4] = '\0';
  }

  const TextStyle& style_;
  int size_;
  std::vector<FontFace> chain_;
  bool rtl_;
};

// A box side of 0 or less sets no limit. The width can be exceeded even with wrapping on, when one
// unbreakable piece is wider than the box.
bool Fits(const TextStyle& style, int size) {
  Vector2 s = TextRasterizer::Measure(style, size);
  if (style.boxWidth > 0 && s.x > static_cast<float>(style.boxWidth)) return false;
  if (style.boxHeight > 0 && s.y > static_cast<float>(style.boxHeight)) return false;
  return true;
}

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Draws `color` through the coverage mask at (ox, oy) over the surface (straight alpha "over").
void Composite(SDL_Surface* dst, const std::vector<uint8_t>& mask, int mw, int mh, int ox, int oy, Color color) {
  auto* base = static_cast<uint8_t*>(dst->pixels);
  for (int y = 0; y < mh; ++y) {
    int dy = y + oy;
    if (dy < 0 || dy >= dst->h) continue;
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(dy) * static_cast<size_t>(dst->pitch));
    for (int x = 0; x < mw; ++x) {
      uint8_t cov = mask[static_cast<size_t>(y) * static_cast<size_t>(mw) + static_cast<size_t>(x)];
      if (cov == 0) continue;
      int dx = x + ox;
      if (dx < 0 || dx >= dst->w) continue;
      uint32_t d = row[dx];
      float sa = (static_cast<float>(cov) / 255.0f) * color.a;
      float da = static_cast<float>(d >> 24) / 255.0f;
      // Half-covered white over a half-opaque black pixel gives alpha 0.75 and colour 0.5 / 0.75 =
      // 0.67; dividing by the result's alpha keeps the colour straight, not premultiplied.
      float oa = sa + da * (1.0f - sa);
      if (oa <= 0.0f) continue;
      auto mix = [&](float s, uint32_t dc) {
        return (s * sa + (static_cast<float>(dc) / 255.0f) * da * (1.0f - sa)) / oa;
      };
      uint32_t r = ToByte(mix(color.r, (d >> 16) & 0xFF));
      uint32_t g = ToByte(mix(color.g, (d >> 8) & 0xFF));
      uint32_t b = ToByte(mix(color.b, d & 0xFF));
      row[dx] = (static_cast<uint32_t>(ToByte(oa)) << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

std::string LaidLine::Joined() const {
  std::string out;
  for (const auto& p : pieces) out += p.text;
  return out;
}

std::vector<LaidLine> TextRasterizer::Layout(const TextStyle& style) {
  int size = style.bestFit ? BestFitSize(style) : std::max(1, style.fontSize);
  Layouter layouter(style, size);
  std::vector<LaidLine> out;
  for (const Line& l : layouter.Lines()) {
    LaidLine line;
    line.width = l.width;
    for (const Piece& p : l.pieces) line.pieces.push_back({p.utf8, static_cast<int>(p.face), p.rtl, p.width});
    out.push_back(std::move(line));
  }
  return out;
}

Vector2 TextRasterizer::Measure(const TextStyle& style, int fontSize, int* lineCount) {
  Layouter layouter(style, fontSize);
  Metrics m = layouter.metrics();
  std::vector<Line> lines = layouter.Lines();
  int w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  int n = static_cast<int>(lines.size());
  if (lineCount) *lineCount = n;
  int h = BlockHeight(lines, m);
  return {static_cast<float>(w), static_cast<float>(h)};
}

int TextRasterizer::BestFitSize(const TextStyle& style) {
  int lo = std::max(1, std::min(style.minSize, style.maxSize));
  int hi = std::max(lo, style.maxSize);
  if (Fits(style, hi)) return hi;
  // Nothing smaller is tried, so the text may overflow its box here.
  if (!Fits(style, lo)) return lo;
  // Invariant: lo fits, hi does not.
  while (hi - lo > 1) {
    // From 10 and 40 with 23 the largest that fits: 25 fails, 17, 21 and 23 fit, 24 fails, and 23
    // is returned. Every trial is a full layout.
    int mid = lo + (hi - lo) / 2;
    if (Fits(style, mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

TextRaster TextRasterizer::Render(const TextStyle& style) {
  TextRaster out;
  int size = style.bestFit ? BestFitSize(style) : std::max(1, style.fontSize);
  out.fontSize = size;
  Layouter layouter(style, size);
  Metrics m = layouter.metrics();
  std::vector<Line> lines = layouter.Lines();
  out.lines = static_cast<int>(lines.size());
  int blockW = 0;
  for (const Line& l : lines) blockW = std::max(blockW, l.width);
  int blockH = BlockHeight(lines, m);
  if (blockW <= 0 || blockH <= 0) return out;

  // Glyph coverage of the whole block.
  std::vector<uint8_t> mask(static_cast<size_t>(blockW) * static_cast<size_t>(blockH), 0);
  float hf = HorizontalFraction(style.alignment);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    // A line of 140 in a block of 200 starts at 30 when centred. The vertical part of the
    // alignment is not applied here.
    int x = static_cast<int>(std::lround((blockW - line.width) * hf));
    int top = LineTop(lines, li, m);
    for (const Piece& p : line.pieces) {
      TTF_Font* font = Prepare(p, size, style.bold);
      if (!font || p.utf8.empty()) {
        x += p.width;
        continue;
      }
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (glyphs) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (argb) {
          SDL_LockSurface(argb);
          // Lines up the baselines: a piece whose font has an ascent of 30 in a line of 38 starts
          // 8 pixels lower.
          int y0 = top + m.ascent - TTF_FontAscent(font);
          for (int y = 0; y < argb->h; ++y) {
            int my = y0 + y;
            if (my < 0 || my >= blockH) continue;
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                          static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
            for (int gx = 0; gx < argb->w; ++gx) {
              int mx = x + gx;
              if (mx < 0 || mx >= blockW) continue;
              auto a = static_cast<uint8_t>(row[gx] >> 24);
              uint8_t& cell = mask[static_cast<size_t>(my) * static_cast<size_t>(blockW) + static_cast<size_t>(mx)];
              // Neighbouring glyph boxes may overlap, so the stronger coverage stays; overwriting
              // would let a transparent edge erase part of a letter.
              cell = std::max(cell, a);
            }
          }
          SDL_UnlockSurface(argb);
          SDL_FreeSurface(argb);
        }
      }
      x += p.width;
    }
  }

  int d = style.outline ? std::max(0, style.outlineDistance) : 0;
  int sx = style.shadow ? static_cast<int>(std::lround(style.shadowOffset.x)) : 0;
  int sy = style.shadow ? static_cast<int>(std::lround(style.shadowOffset.y)) : 0;
  // Positive y is up. An outline of 3 with a shadow at (2, -2) gives margins of 3 left, 5 right, 3
  // top and 5 bottom.
  out.marginLeft = d + std::max(0, -sx);
  out.marginRight = d + std::max(0, sx);
  out.marginTop = d + std::max(0, sy);
  out.marginBottom = d + std::max(0, -sy);
  out.width = blockW + out.marginLeft + out.marginRight;
  out.height = blockH + out.marginTop + out.marginBottom;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return out;
  SDL_FillRect(surface, nullptr, 0);
  SDL_LockSurface(surface);
  int ox = out.marginLeft, oy = out.marginTop;
  // Drawn from back to front: shadow, outline, then the text itself. The surface's y runs down,
  // hence the minus.
  if (style.shadow) Composite(surface, mask, blockW, blockH, ox + sx, oy - sy, style.shadowColor);
  if (d > 0) {
    // The outline is the mask stamped in eight directions, so a translucent outline colour builds
    // up where the copies overlap.
    const int offsets[8][2] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const auto& o : offsets) Composite(surface, mask, blockW, blockH, ox + o[0], oy + o[1], style.outlineColor);
  }
  Composite(surface, mask, blockW, blockH, ox, oy, style.color);
  SDL_UnlockSurface(surface);
  out.surface = surface;
  return out;
}

std::u32string TextRasterizer::Decode(const std::string& utf8) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  std::u32string out;
  // Steps by code point: a character stored as a surrogate pair in UTF-16 comes out as one value.
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) out.push_back(static_cast<char32_t>(s.char32At(i)));
  return out;
}

// Case rules follow the language's locale, and the length may change: ß becomes SS, and under a
// Turkish locale i becomes İ.
std::string ToUpper(const std::string& utf8, const std::string& language) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  s.toUpper(icu::Locale(FontLibrary::LocaleFor(language).c_str()));
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace engine::ui
