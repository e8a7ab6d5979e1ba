/*
 * Checks how text turns into glyphs and lines: which font face serves each character, how lines
 * break and reorder, how best fit chooses a size, how upper casing depends on the language, and
 * when the Text component rasterises again. Most tests fill a TextStyle and call TextRasterizer
 * directly, while the component tests go through a canvas and Rebuild or a rendered frame. The
 * language files feed the glyph coverage test and add rows to the headless render. Open font faces
 * are shared static state in FontLibrary, which matters to the test that checks what is open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Resources.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SurfaceTexture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::FontFace;
using engine::ui::FontLibrary;
using engine::ui::TextRasterizer;
using engine::ui::TextStyle;

// Hard cases every build checks, whether or not the language files have landed.
const std::map<std::string, std::string>& Samples() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::map<std::string, std::string> samples = {
      {"English", "Best score 1250"},
      {"Russian", "Лучший счёт: 1250"},
      {"Vietnamese", "Điểm cao nhất: 1250"},
      {"Arabic", "أفضل نتيجة 1250 نقطة"},
      {"Thai", "คะแนนสูงสุดของคุณคือ 1250 คะแนน"},
      {"Japanese", "ベストスコア 1250 点"},
      {"Korean", "최고 점수 1250점"},
      {"Chinese", "最高分数 1250 分"},
  };
  return samples;
}

fs::path OutputDir() {
  // Without the environment variable the output goes to the system's temporary directory.
  // create_directories accepts a directory that already exists, so repeated runs reuse it.
  const char* bin = std::getenv("TARVIK_TEST_BINARY_DIR");
  fs::path dir = bin ? fs::path(bin) / "ui-text" : fs::temp_directory_path() / "tarvik-ui-text";
  fs::create_directories(dir);
  return dir;
}

// Values of a language file (key=value lines), escapes left as written.
std::vector<std::string> FileValues(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    // The first '=' ends the key, so "a=b=c" yields "b=c". Lines without one are skipped, and a
    // file that cannot be opened yields an empty list.
    auto eq = line.find('=');
    if (eq != std::string::npos) values.push_back(line.substr(eq + 1));
  }
  return values;
}

std::vector<fs::path> LanguageFiles() {
  std::vector<fs::path> files;
  fs::path dir = engine::Resources::SourceRoot() / "localization";
  std::error_code ec;
  // The error_code overload turns a missing directory into an empty loop instead of an exception.
  // The coverage test then fails with its own message, while the render test carries on with the
  // built-in samples.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".txt") files.push_back(e.path());
  }
  return files;
}

std::string Hex(char32_t c) {
  std::ostringstream s;
  // The cast makes the stream print a number rather than a character. There is no zero padding, so
  // 0x0E31 appears as U+E31.
  s << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c);
  return s.str();
}

TEST(TextFonts, EveryCharacterOfEveryLanguageFileHasAGlyphInItsFonts) {
  auto files = LanguageFiles();
  ASSERT_FALSE(files.empty()) << "no language files under assets/localization";
  for (const fs::path& file : files) {
    // The file name without its extension is used as the language name, so it has to be a name
    // ChainFor understands.
    std::string language = file.stem().string();
    auto chain = FontLibrary::ChainFor(language);
    std::map<char32_t, int> missing;
    for (const std::string& value : FileValues(file)) {
      for (char32_t c : TextRasterizer::Decode(value)) {
        // Control characters and DEL draw nothing, so they need no glyph.
        if (c < 0x20 || c == 0x7F) continue;
        bool found = false;
        // One face in the chain is enough. A character counts as missing only when the whole chain
        // lacks it.
        for (FontFace face : chain) found = found || FontLibrary::Provides(face, c);
        if (!found) ++missing[c];
      }
    }
    // The map keeps its keys unique and sorted, so the message names each missing character once,
    // however often it occurs.
    std::string list;
    for (auto [c, n] : missing) list += Hex(c) + " ";
    EXPECT_TRUE(missing.empty()) << language << " has characters without a glyph: " << list;
  }
}

TEST(TextFonts, EachScriptIsDrawnWithItsOwnFace) {
  struct Case {
    std::string language;
    std::string text;
    FontFace face;
  };
  const Case cases[] = {
      {"Japanese", "ベスト", FontFace::Japanese},       {"Korean", "최고", FontFace::Korean},
      {"Chinese", "最高", FontFace::SimplifiedChinese}, {"Thai", "คะแนน", FontFace::Thai},
      {"Arabic", "نتيجة", FontFace::Arabic},            {"Russian", "счёт", FontFace::Latin},
      {"Thai", "OK", FontFace::Latin},  // Latin inside Thai texts comes from the Latin face
  };
  for (const Case& c : cases) {
    TextStyle s;
    s.language = c.language;
    s.text = c.text;
    auto lines = TextRasterizer::Layout(s);
    ASSERT_EQ(lines.size(), 1u) << c.language;
    // A text in one script must stay a single piece. A second piece would mean that some
    // characters fell back to another face.
    ASSERT_EQ(lines[0].pieces.size(), 1u) << c.language;
    EXPECT_EQ(lines[0].pieces[0].face, static_cast<int>(c.face)) << c.language << " " << c.text;
  }
  // The four CJK faces are four faces of one collection.
  EXPECT_EQ(FontLibrary::FaceIndex(FontFace::Japanese), 0);
  EXPECT_EQ(FontLibrary::FaceIndex(FontFace::Korean), 1);
  EXPECT_EQ(FontLibrary::FaceIndex(FontFace::SimplifiedChinese), 2);
  EXPECT_EQ(FontLibrary::FaceIndex(FontFace::TraditionalChinese), 3);
}

TEST(TextFonts, CjkCollectionOpensOnlyWhenAskedFor) {
  // Closes the faces that earlier tests in the same process may have opened. Otherwise the checks
  // below could find the Japanese or Korean face open for reasons unrelated to "Hello".
  FontLibrary::Shutdown();
  TextStyle s;
  s.text = "Hello";
  engine::render::SurfaceTexture owner(TextRasterizer::Render(s).surface);
  EXPECT_FALSE(owner.empty());
  EXPECT_TRUE(FontLibrary::IsOpen(FontFace::Latin));
  EXPECT_FALSE(FontLibrary::IsOpen(FontFace::Japanese));
  EXPECT_FALSE(FontLibrary::IsOpen(FontFace::Korean));
}

TEST(TextShaping, DigitsInsideArabicKeepTheirOrderAndWordsRunRightToLeft) {
  TextStyle s;
  s.language = "Arabic";
  s.text = "أفضل نتيجة 1250 نقطة";
  auto lines = TextRasterizer::Layout(s);
  ASSERT_EQ(lines.size(), 1u);
  const auto& pieces = lines[0].pieces;
  // Visual order, left to right: the last word first, then the number as written, then the rest.
  ASSERT_GE(pieces.size(), 3u);
  // The pieces are in visual order, so the word typed last is at the front, on the left, and the
  // word typed first is at the back.
  EXPECT_NE(pieces.front().text.find("نقطة"), std::string::npos);
  EXPECT_TRUE(pieces.front().rtl);
  // The flag is needed because the loop's direction check runs only for a piece holding "1250". If
  // the digits were split between pieces, the loop alone would pass without checking anything.
  bool numberSeen = false;
  for (const auto& p : pieces) {
    if (p.text.find("1250") != std::string::npos) {
      numberSeen = true;
      EXPECT_FALSE(p.rtl) << "digits are laid out left to right";
    }
  }
  EXPECT_TRUE(numberSeen) << "the number stays one piece: " << lines[0].Joined();
  EXPECT_NE(pieces.back().text.find("أفضل"), std::string::npos) << "the first word is on the right";
}

// Thai vowel signs, tone marks and other signs drawn above or below a consonant. One at the start
// of a line would be cut off from the consonant that carries it.
bool IsThaiCombining(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}
// Vowels written after their consonant, which therefore cannot begin a line.
bool IsThaiFollowingVowel(char32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45; }
// Vowels written before the consonant they belong to, which therefore cannot end a line.
bool IsThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

TEST(TextShaping, ThaiLinesBreakBetweenWordsOnly) {
  TextStyle s;
  s.language = "Thai";
  s.fontSize = 40;
  s.text = "หลบขีปนาวุธให้นานที่สุดเพื่อทำคะแนนสูงสุดและเก็บเหรียญระหว่างทางเพื่อซื้อเครื่องบินลำใหม่";
  s.boxWidth = 300;
  auto lines = TextRasterizer::Layout(s);
  ASSERT_GT(lines.size(), 2u);
  std::u32string rejoined;
  for (const auto& line : lines) {
    // Decoded to code points first, because front and back of the UTF-8 string would be single
    // bytes and not characters.
    std::u32string text = TextRasterizer::Decode(line.Joined());
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(IsThaiCombining(text.front()) || IsThaiFollowingVowel(text.front())) << line.Joined();
    EXPECT_FALSE(IsThaiLeadingVowel(text.back())) << line.Joined();
    EXPECT_LE(line.width, s.boxWidth) << line.Joined();
    rejoined += text;
  }
  // The source has no spaces, so the lines put together without a separator must give back exactly
  // the same text.
  EXPECT_EQ(rejoined, TextRasterizer::Decode(s.text)) << "nothing lost or repeated at the breaks";
}

TEST(TextShaping, WrapsAtSpacesAndHonoursNewLines) {
  TextStyle s;
  s.text = "Fly through the gates\nand collect every token";
  s.fontSize = 40;
  s.boxWidth = 320;
  auto lines = TextRasterizer::Layout(s);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].Joined(), "Fly through");
  EXPECT_EQ(lines[1].Joined(), "the gates") << "balanced: the last word is not left alone";
  for (const auto& l : lines) {
    EXPECT_LE(l.width, 320);
    EXPECT_NE(l.Joined().back(), ' ') << "trailing spaces are dropped";
  }
  // The box width is still 320 but no longer breaks lines, which leaves the two parts around the
  // new line.
  s.wrap = false;
  EXPECT_EQ(TextRasterizer::Layout(s).size(), 2u) << "without wrapping only the new line breaks";
}

// Short paragraphs are balanced: the wrap keeps its number of lines but no line is left with one
// short word ("hit.", "う。", "ครั้ง") while the others are full.
TEST(TextShaping, ShortParagraphsAreBalancedSoNoWordIsStranded) {
  struct Case {
    const char* language;
    const char* text;
    int boxWidth;
  };
  const Case cases[] = {
      {"English", "Dodge the missiles and survive as long as you can without a single hit.", 660},
      {"Japanese", "ミサイルをかわして、できるだけ長く生き残ろう。", 460},
      {"Thai", "หลบขีปนาวุธและบินให้นานที่สุดโดยไม่โดนสักครั้ง", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TextStyle s;
    s.language = c.language;
    s.text = c.text;
    s.fontSize = 40;
    s.boxWidth = c.boxWidth;
    auto lines = TextRasterizer::Layout(s);
    ASSERT_GE(lines.size(), 2u);
    int widest = 0;
    for (const auto& l : lines) {
      EXPECT_LE(l.width, c.boxWidth);
      widest = std::max(widest, l.width);
    }
    // The last line must be wider than half the widest one: if the widest is 400, a last line of
    // 200 already fails.
    EXPECT_GT(lines.back().width * 2, widest) << "last line: " << lines.back().Joined();
  }
}

TEST(TextShaping, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    int boxW, boxH;
    bool atMax;
  };
  const Case cases[] = {
      {"OK", 400, 200, true},
      {"A rather long title that must shrink to fit inside", 400, 100, false},
      {"Word", 40, 20, false},  // cannot fit even at the minimum: minimum used
  };
  for (const Case& c : cases) {
    TextStyle s;
    s.text = c.text;
    s.bestFit = true;
    s.minSize = 12;
    s.maxSize = 80;
    s.boxWidth = c.boxW;
    s.boxHeight = c.boxH;
    int size = TextRasterizer::BestFitSize(s);
    if (c.atMax) {
      EXPECT_EQ(size, 80) << c.text;
      continue;
    }
    // Sizes must stay within 12 to 80 even for "Word", whose box is too small at any allowed size.
    EXPECT_LT(size, 80) << c.text;
    EXPECT_GE(size, 12) << c.text;
    engine::Vector2 m = TextRasterizer::Measure(s, size);
    // Above the minimum the size must be the largest that works: its text fits the height, and one
    // size more is too tall. At 12 neither holds for certain, because the minimum is used even
    // when the text overflows.
    if (size > 12) {
      EXPECT_LE(m.y, c.boxH) << c.text;
      EXPECT_GT(TextRasterizer::Measure(s, size + 1).y, c.boxH) << "one size up would not fit: " << c.text;
    }
  }
}

// A best-fit label that is too long for one line goes to two lines at the full size when its box
// is tall enough for them, and only shrinks when two lines do not fit either; a label that fits on
// one line is left alone.
TEST(TextShaping, BestFitWrapsToTwoLinesBeforeItShrinks) {
  struct Case {
    const char* language;
    const char* text;
    int boxW;
    int lines;    // expected at the chosen size (0: any that fits)
    bool atMax;   // full size kept
  };
  const Case cases[] = {
      {"English", "Camera shake", 580, 1, true},
      {"Portuguese", "Tremor de câmera reduzido", 580, 2, true},
      {"French", "Tremblement de caméra réduit", 580, 2, true},
      {"Italian", "Vibrazione della visuale ridotta", 580, 2, true},
      {"English", "Reduce the shaking of the camera while you fly through the storm", 580, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle s;
    s.language = c.language;
    s.text = c.text;
    s.bold = true;
    s.bestFit = true;
    s.minSize = 12;
    s.maxSize = 54;
    s.boxWidth = c.boxW;
    int fullLines = 0;
    // An unwrapped copy measures the height of one line at the full size. The box height is
    // derived from that, so the test does not depend on the font's exact metrics.
    TextStyle one = s;
    one.wrap = false;
    const int lineH = static_cast<int>(TextRasterizer::Measure(one, 54).y);
    // With a line height of 64 the box is 128 + 16 = 144 high. The extra quarter leaves slack for
    // two lines but is well short of a third.
    s.boxHeight = lineH * 2 + lineH / 4;  // room for two lines at the full size, not three
    // Records how many lines the text needs at the full size, whatever size is chosen later. The
    // last check uses it to show that shrinking was necessary.
    TextRasterizer::Measure(s, 54, &fullLines);
    const int size = TextRasterizer::BestFitSize(s);
    int lines = 0;
    const engine::Vector2 m = TextRasterizer::Measure(s, size, &lines);
    // Keeping the full size and being marked atMax must agree in both directions, so a needless
    // shrink fails as surely as a missing one.
    EXPECT_EQ(size == 54, c.atMax) << "size " << size;
    if (c.lines) {
      EXPECT_EQ(lines, c.lines);
    }
    EXPECT_LE(m.x, c.boxW);
    EXPECT_LE(m.y, s.boxHeight);
    if (c.atMax && c.lines == 1) {
      EXPECT_EQ(TextRasterizer::Layout(s).front().Joined(), c.text) << "one line that fits stays as it is";
    }
    if (!c.atMax) {
      EXPECT_GT(fullLines, 2) << "it shrinks only because two lines at the full size are too few";
    }
  }
}

TEST(TextCase, UpperCasingFollowsTheLanguage) {
  struct Case {
    const char* language;
    const char* in;
    const char* out;
  };
  // English and Turkish share the input "istanbul" to show that the language decides: Turkish i
  // becomes the dotted capital İ. The German ß becomes two letters, so the result may be longer
  // than the input, and Arabic has no case and comes back unchanged.
  const Case cases[] = {
      {"German", "straße", "STRASSE"}, {"English", "istanbul", "ISTANBUL"},
      {"Turkish", "istanbul", "İSTANBUL"}, {"French", "élan œuvre", "ÉLAN ŒUVRE"},
      {"Russian", "счёт", "СЧЁТ"}, {"Vietnamese", "điểm", "ĐIỂM"},
      {"Japanese", "ベスト abc", "ベスト ABC"}, {"Arabic", "نتيجة", "نتيجة"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ui::ToUpper(c.in, c.language), c.out) << c.language;
}

class TextComponentTest : public tarvik::test::UiFixture {};

TEST_F(TextComponentTest, RasterisesOnceAndAgainOnlyWhenTextSizeOrColourChange) {
  auto* rt = Box("Label", 0, 0, 600, 100);
  auto* text = rt->gameObject()->AddComponent<engine::ui::Text>();
  text->SetText("Score");
  text->Rebuild(1.0f);
  // The second call finds nothing changed and must reuse the texture, which keeps the counter at
  // 1.
  text->Rebuild(1.0f);
  EXPECT_EQ(text->rasterizations(), 1);
  EXPECT_FALSE(text->texture().empty());

  text->SetAlpha(0.3f);  // fades only tint
  text->Rebuild(1.0f);
  EXPECT_EQ(text->rasterizations(), 1);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other rather than starting afresh, and each must cause exactly one
  // more rasterisation. After the four rows the counter has gone from 1 to 5.
  const Change changes[] = {
      {"text", [&] { text->SetText("Best"); }},
      {"colour", [&] { text->SetColor({1, 0, 0, 0.3f}); }},
      {"size", [&] { text->SetFontSize(60); }},
      {"box", [&] { rt->SetSizeDelta({300, 100}); }},
  };
  int expected = 1;
  for (const Change& c : changes) {
    c.apply();
    text->Rebuild(1.0f);
    EXPECT_EQ(text->rasterizations(), ++expected) << c.what;
  }

  text->SetText("");
  text->Rebuild(1.0f);
  EXPECT_TRUE(text->texture().empty()) << "empty text draws nothing and does not fail";
}

TEST_F(TextComponentTest, BestFitAndUpperCaseOnTheComponent) {
  auto* rt = Box("Title", 0, 0, 300, 60);
  auto* text = rt->gameObject()->AddComponent<engine::ui::Text>();
  text->SetText("a title far too long for its box");
  text->SetBestFit(true, 10, 60);
  text->SetUpperCase(true);
  text->SetLanguage("German");
  text->Rebuild(1.0f);
  EXPECT_LT(text->usedFontSize(), 60.0f);
  // The box is 60 high, so the shrunken text must fit it as it was actually drawn, not just report
  // a smaller font size.
  EXPECT_LE(text->renderedSize().y, 60.0f);
  // Upper casing shows up in the style passed on for rasterising, so fitting works on the
  // capitals, which are usually wider than what was typed.
  EXPECT_EQ(text->CurrentStyle(1.0f).text, "A TITLE FAR TOO LONG FOR ITS BOX");
}

// Renders every sample (and a line from every language file) headless and checks that each is
// drawn; the PNG is left in the build tree for a person to look at.
TEST_F(TextComponentTest, HeadlessRenderOfEveryLanguageIsNotBlank) {
  std::vector<std::pair<std::string, std::string>> rows(Samples().begin(), Samples().end());
  for (const fs::path& file : LanguageFiles()) {
    auto values = FileValues(file);
    std::string pick;
    for (const auto& v : values) {
      // Picks the longest value under 60 bytes and skips those with '{', which would show raw
      // markers. The size counts UTF-8 bytes, so a Thai text at three bytes a character stops at
      // 19 characters. If no value qualifies, the language gets no extra row.
      if (v.size() > pick.size() && v.size() < 60 && v.find('{') == std::string::npos) pick = v;
    }
    if (!pick.empty()) rows.emplace_back(file.stem().string(), pick);
  }
  ImageBox("Backdrop", 0, 0, 1080, 1920)->SetColor({0.15f, 0.2f, 0.3f, 1});
  // Rows share the canvas height evenly: the eight samples alone would get 240 units each, and
  // every language file that adds a row makes them all thinner.
  float rowHeight = 1920.0f / static_cast<float>(rows.size());
  std::vector<engine::ui::Text*> texts;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Canvas y points up, so subtracting i + 1 row heights from 1920 puts row 0 at the top. The 6
    // units taken off the height keep neighbouring rows apart.
    auto* rt = Box(rows[i].first, 20, 1920 - rowHeight * static_cast<float>(i + 1), 1040, rowHeight - 6);
    auto* t = rt->gameObject()->AddComponent<engine::ui::Text>();
    t->SetLanguage(rows[i].first);
    t->SetText(rows[i].second);
    t->SetBestFit(true, 16, 64);
    t->SetAlignment(engine::ui::FontLibrary::IsRightToLeft(rows[i].first) ? engine::ui::TextAnchor::MiddleRight
                                                                           : engine::ui::TextAnchor::MiddleLeft);
    // Rows cycle through plain, outlined and shadowed text, so the effects get drawn across
    // several scripts without a render of their own.
    if (i % 3 == 1) t->SetOutline(true, {0, 0, 0, 1}, 3);
    if (i % 3 == 2) t->SetShadow(true, {0, 0, 0, 0.6f}, {4, -4});
    texts.push_back(t);
  }
  engine::render::OffscreenRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.ok());
  // The frame has to run before Render, so that the new labels are laid out and ready to draw.
  Frame();
  renderer.Render();
  fs::path png = OutputDir() / "languages.png";
  ASSERT_TRUE(renderer.SavePng(png.string()));

  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].first + ": " + rows[i].second);
    EXPECT_FALSE(texts[i]->texture().empty());
    // Light text pixels inside the row's band.
    int y0 = static_cast<int>(rowHeight * static_cast<float>(i));
    int lit = 0;
    // Pixel rows count from the top, so row i begins at i times the row height. Testing every
    // second pixel in both directions reads a quarter of them, which is enough for a blank check.
    for (int y = y0; y < y0 + static_cast<int>(rowHeight); y += 2) {
      for (int x = 0; x < 1080; x += 2) {
        uint32_t p = renderer.PixelAt(x, y);
        // All three channels must exceed 200. The backdrop is about (38, 51, 77) and the outline
        // and shadow are black, so only the light letters themselves count.
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++lit;
      }
    }
    EXPECT_GT(lit, 50) << "row " << i << " looks blank in " << png;
  }
}

}  // namespace
