#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/TextRasterizer.h"

namespace {

using engine::ui::LaidLine;
using engine::ui::TextRasterizer;
using engine::ui::TextStyle;

TextStyle Style(const std::string& text, const std::string& language, int boxWidth) {
  TextStyle s;
  s.text = text;
  s.language = language;
  s.fontSize = 40;
  s.boxWidth = boxWidth;
  return s;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Korean is read word by word: a narrow box breaks between words, never inside one.
TEST(TextScripts, KoreanBreaksOnlyAtSpaces) {
  const std::string text = "이 기기에 게임 센터가 설정되어 있는지 확인하고 다시 시도하세요";
  const std::vector<std::string> words = Words(text);
  const std::set<std::string> whole(words.begin(), words.end());
  const std::vector<LaidLine> lines = TextRasterizer::Layout(Style(text, "Korean", 260));
  ASSERT_GE(lines.size(), 3u);
  for (const LaidLine& line : lines) {
    for (const std::string& w : Words(line.Joined())) EXPECT_TRUE(whole.count(w)) << "a word was cut: " << w;
  }
}

// Chinese may break between any two characters, but not inside a word where a break between
// words would do.
TEST(TextScripts, ChineseKeepsTwoCharacterWordsTogether) {
  const std::string text = "请确认此设备已设置游戏然后重试";
  const std::vector<LaidLine> lines = TextRasterizer::Layout(Style(text, "Chinese", 150));
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += lines[i].Joined() + (i + 1 < lines.size() ? "|" : "");
  for (const char* word : {"确认", "设备", "设置", "游戏", "然后"}) {
    EXPECT_NE(joined.find(word), std::string::npos) << word << " was split: " << joined;
  }
}

// Paragraphs stand apart: a line break inside the text adds a gap a wrapped line does not.
TEST(TextScripts, ParagraphsHaveAGapBetweenThem) {
  const int narrow = 120;
  int wrappedLines = 0, paragraphLines = 0;
  const float wrapped = TextRasterizer::Measure(Style("Проверь настройки", "Russian", narrow), 40, &wrappedLines).y;
  const float paragraphs = TextRasterizer::Measure(Style("Проверь\nнастройки", "Russian", narrow), 40, &paragraphLines).y;
  ASSERT_EQ(wrappedLines, 2);
  ASSERT_EQ(paragraphLines, 2);
  EXPECT_GT(paragraphs - wrapped, 12.0f) << "no gap between paragraphs";
}

// Arabic lines follow about the rhythm of the other scripts rather than its face's loose skip.
TEST(TextScripts, ArabicLineSpacingIsCloseToLatin) {
  int lines = 0;
  const TextStyle arabic = Style("تأكّد\nمن", "Arabic", 0);
  const TextStyle latin = Style("Check\nthat", "English", 0);
  const float a = TextRasterizer::Measure(arabic, 40, &lines).y;
  ASSERT_EQ(lines, 2);
  const float l = TextRasterizer::Measure(latin, 40, &lines).y;
  ASSERT_EQ(lines, 2);
  EXPECT_LT(a / l, 1.3f);
}

}  // namespace
