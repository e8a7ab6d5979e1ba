// The language file format and the text operations behind GetText.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/LocalizationManager.h"

namespace tarvik {
namespace {

using LM = LocalizationManager;

// The input holds eleven lines and leaves seven entries: the blank line and the one without "="
// give none, and the repeated key counts once.
TEST(LocalizationFormat, LinesAreCutAtTheFirstEqualsAndNothingIsTrimmed) {
  std::vector<std::string> duplicates;
  auto map = LM::ParseLanguageFile(
      "store.title=STORE=SHOP\n"
      "a = b\n"
      "\n"
      "no separator here\n"
      "=empty key\n"
      "empty.value=\n"
      "windows=line\r\n"
      "dup=first\n"
      "dup=second\n"
      "last=no newline",
      &duplicates);
  EXPECT_EQ(map.at("store.title"), "STORE=SHOP");
  // The spaces around "=" stay with their side, so the key is "a" plus a space, and looking up "a"
  // finds nothing.
  EXPECT_EQ(map.at("a "), " b");
  EXPECT_EQ(map.count("a"), 0u);
  EXPECT_EQ(map.at(""), "empty key");
  EXPECT_EQ(map.at("empty.value"), "");
  // Only a line feed separates lines: a carriage return belongs to the value.
  EXPECT_EQ(map.at("windows"), "line\r");
  // The first value of a repeated key wins, and the key is reported through the optional list.
  EXPECT_EQ(map.at("dup"), "first");
  EXPECT_EQ(duplicates, std::vector<std::string>{"dup"});
  EXPECT_EQ(map.at("last"), "no newline");
  EXPECT_EQ(map.size(), 7u);
}

TEST(LocalizationFormat, ByteOrderMarkIsNotPartOfTheFirstKey) {
  // The literal is split after BF because a hex escape takes in every hex digit that follows, and
  // the "c" of "common" is one.
  auto map = LM::ParseLanguageFile("\xEF\xBB\xBF" "common.score=Score\n");
  EXPECT_EQ(map.at("common.score"), "Score");
}

TEST(LocalizationFormat, EscapeSequences) {
  struct Case {
    const char* raw;
    std::string decoded;
  };
  // Raw text has its backslashes doubled for C++. Control letters ignore case: \cz gives 1A, as
  // \cZ would. Octal takes at most three digits and keeps the low byte: \7777 is 777 octal, 511,
  // cut to FF and written in UTF-8 as C3 BF, followed by a plain 7. The pair D83D DE00 joins into
  // U+1F600, while half a pair becomes U+FFFD. An escape with too few digits loses only its
  // backslash.
  const std::vector<Case> cases = {
      {"Line1\\nLine2", "Line1\nLine2"},
      {"\\t\\r\\f\\v\\a\\b\\e", std::string("\t\r\f\v\a\b\x1b")},
      {"\\cA\\cz\\c@\\c[", std::string("\x01\x1a", 2) + std::string(1, '\0') + "\x1b"},
      {"\\x41\\u00e9\\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
      {"\\101\\0x\\7777", std::string("A") + std::string(1, '\0') + "x\xC3\xBF" "7"},
      {"\\\\ \\q \\{ \\=", "\\ q { ="},
      {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
      {"\\uD83D!", "\xEF\xBF\xBD!"},
      {"plain {{text}}", "plain {{text}}"},
      // Bounds at the end of a value: nothing is read past it.
      {"end\\", "end\\"},
      {"\\x4", "x4"},
      {"\\u12", "u12"},
      {"\\c", "c"},
      {"\\c1", "c1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LM::DecodeEscapes(c.raw), c.decoded) << c.raw;
  }
}

TEST(LocalizationFormat, PlaceholderMatchIsGreedyAndOneLineLong) {
  struct Case {
    std::string text;
    std::vector<std::string> values;
    std::string expected;
  };
  // A match runs from the first "{{" to the last "}}" on the line and needs at least one character
  // between them. So "{{a}} and {{b}}" is one placeholder and Y finds nothing left to replace,
  // whereas "{{}}" alone does not match. Only a line feed ends the reach; a carriage return does
  // not.
  const std::vector<Case> cases = {
      {"{{points}} pts", {"250"}, "250 pts"},
      {"{{a}} and {{b}}", {"X", "Y"}, "X"},
      {"{{a}}\n{{b}}", {"X", "Y"}, "X\nY"},
      {"no placeholder", {"X"}, "no placeholder"},
      {"{{}} and {{}}", {"X"}, "X"},
      {"{{}}", {"X"}, "{{}}"},
      {"{{{}}}", {"X"}, "X"},
      {"a {{x\n}} b {{y}}", {"Z"}, "a {{x\n}} b Z"},
      {"{{a}}\r{{b}}", {"X", "Y"}, "X"},
      {"{{a}}", {"X", "Y"}, "X"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // Each value works on the result of the one before it, so the order of the values decides
    // which placeholder they fill.
    for (const auto& v : c.values) text = LM::ReplaceFirstPlaceholder(text, v);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(LocalizationFormat, DollarInAReplacementHasItsSubstitutionMeaning) {
  struct Case {
    const char* value;
    const char* expected;
  };
  // Text: "[" + "{{p}}" + "]".
  const std::vector<Case> cases = {
      {"$$5", "[$5]"},         {"$0", "[{{p}}]"},   {"${0}", "[{{p}}]"}, {"$&", "[{{p}}]"},
      {"$00", "[{{p}}]"},      {"$1", "[$1]"},      {"$01", "[$01]"},    {"${1}", "[${1}]"},
      {"$`", "[[]"},           {"$'", "[]]"},       {"$_", "[[{{p}}]]"}, {"$+", "[{{p}}]"},
      {"${name}", "[${name}]"}, {"$", "[$]"},        {"a$", "[a$]"},      {"$x", "[$x]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LM::ReplaceFirstPlaceholder("[{{p}}]", c.value), c.expected) << c.value;
  }
}

// Unescaped, a player called "$$" would shrink to "$", and "${0}" would put the placeholder back
// in place of the name.
TEST(LocalizationFormat, EscapedOutsideTextIsSubstitutedAsTyped) {
  for (const std::string name : {"$1", "$$", "pilot$", "${0}", "$_$`", "plain"}) {
    EXPECT_EQ(LM::ReplaceFirstPlaceholder("{{name}}!", LM::EscapeReplacement(name)), name + "!") << name;
  }
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

TEST(LocalizationFileChecks, ProblemsNameTheirLineAndBrokenLinesFallBack) {
  struct Case {
    std::string text;
    std::string expected;  // the one problem, or empty for none
  };
  const LM::TextMap reference = {{"p", "{{points}} pts"}, {"two", "{{a}}\\n{{b}}"}};
  // Byte positions count from 1 within the line, so in "b=\xff" the bad byte is byte 3. The key
  // and "=" count towards the length: 5000 letters make 5002 bytes. The text with a NUL is built
  // with its length, 20, because a plain literal would end at that NUL. Placeholders may change
  // their order in a translation but not their number.
  const std::vector<Case> cases = {
      {"a=ok\nb=Ol\xc3\xa1 \xe0\xb8\xaa \xf0\x9f\x9a\x80\n", ""},
      {"\xEF\xBB\xBF" "a=first line after a byte-order mark", ""},
      {"a=ok\nb=\xff\xfe\n", "linha 2: texto não é UTF-8 válido (byte 3 da linha); vale o texto do idioma padrão."},
      {"a=\xc0\xaf", "linha 1: texto não é UTF-8 válido (byte 3 da linha); vale o texto do idioma padrão."},  // overlong "/"
      {"a=\xed\xa0\x80", "linha 1: texto não é UTF-8 válido (byte 3 da linha); vale o texto do idioma padrão."},  // surrogate
      {"a=\xe2\x82", "linha 1: texto não é UTF-8 válido (byte 3 da linha); vale o texto do idioma padrão."},  // cut short
      {"\n\na=" + std::string(5000, 'x'), "linha 3: linha com 5002 bytes, acima do limite de 4096; vale o texto do idioma padrão."},
      {"x=Collect {{amount tokens", "linha 1: marcador \"{{\" sem \"}}\" depois dele."},
      {"x=stray }} here", "linha 1: \"}}\" sem marcador \"{{\" antes dele."},
      {"\np=pts", "linha 2: a chave \"p\" tem 0 marcador(es) {{...}}, o idioma padrão tem 1."},
      {"two={{b}} {{a}}", ""},
      {"\n  \nnot a text line {{", "linha 3: linha sem \"=\" entre chave e texto; ignorada."},
      {std::string("a=one\nb=before\0after", 20), "linha 2: texto com um caractere nulo (NUL); vale o texto do idioma padrão."},
      {"a=escaped \\x00 nul", "linha 1: texto com um caractere nulo (NUL); vale o texto do idioma padrão."},
      {"a=%d coins", "linha 1: texto com o padrão \"%d...\" de printf, que o jogo não preenche (use {{nome}}); vale o texto do idioma padrão."},
      {"a=Hello %1$s!", "linha 1: texto com o padrão \"%1...\" de printf, que o jogo não preenche (use {{nome}}); vale o texto do idioma padrão."},
      {"a=50% off, 100%, %done, 20 %%s", ""},  // a percent sign in prose is not a pattern
  };
  for (const Case& c : cases) {
    // Against the reference every key of it is expected; those not under test are given.
    auto problems = LM::CheckLanguageFile(c.text + "\np={{x}}\ntwo={{a}}\\n{{b}}", &reference);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << c.text << ": " << (problems.empty() ? "" : problems.front());
    } else {
      EXPECT_EQ(problems, std::vector<std::string>{c.expected}) << c.text;
    }
  }

  std::string usable;
  // Lines b (bad UTF-8), c (5002 bytes), e (NUL) and f (printf pattern) are left out of usable, so
  // those keys fall back to the default language and only a and d remain.
  LM::CheckLanguageFile("a=ok\nb=\xff\nc=" + std::string(5000, 'c') + std::string("\nd=fine\ne=cut\0short\nf=%s left", 29), &reference, &usable);
  const auto map = LM::ParseLanguageFile(usable);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("a"), "ok");
  EXPECT_EQ(map.at("d"), "fine");
}

TEST(LocalizationFileChecks, KeysTheDefaultLanguageHasAndThisFileLacksAreNamed) {
  const LM::TextMap reference = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
  // Only absent keys are reported; b is present and may have any text of its own.
  EXPECT_EQ(LM::CheckLanguageFile("b=Be\n", &reference),
            (std::vector<std::string>{"falta a chave \"a\"; vale o texto do idioma padrão.",
                                      "falta a chave \"c\"; vale o texto do idioma padrão."}));
  LM::TextMap many;
  // Keys k100 to k124, all missing: ten are named and the remaining 15 are summed up in the
  // eleventh message.
  for (int i = 0; i < 25; ++i) many.emplace("k" + std::to_string(100 + i), "v");
  auto problems = LM::CheckLanguageFile("", &many);
  ASSERT_EQ(problems.size(), 11u);  // ten named, then how many more
  EXPECT_EQ(problems.back(), "faltam mais 15 chaves do idioma padrão.");
  EXPECT_TRUE(LM::CheckLanguageFile("", nullptr).empty());  // the default language itself lacks nothing
}

}  // namespace
}  // namespace tarvik
