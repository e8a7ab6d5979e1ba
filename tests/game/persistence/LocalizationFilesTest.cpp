// The shipped language files: complete, consistent with English, and reachable from the desktop.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/platform/Locale.h"
#include "persistence/LanguageExtension.h"
#include "persistence/LocalizationManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using LM = LocalizationManager;

// Casts each number from 0 to Thai, so it depends on the enumerators being contiguous from 0 with
// Thai last. A language placed after Thai would escape the tests that loop over this list.
std::vector<Language> AllLanguages() {
  std::vector<Language> all;
  for (int i = 0; i <= static_cast<int>(Language::Thai); ++i) all.push_back(static_cast<Language>(i));
  return all;
}

// A file that cannot be loaded comes back as empty text, which parses to an empty map; callers
// that must notice a missing file have to test for that.
std::string FileText(Language language) {
  return engine::Resources::LoadText(LocalizationLanguage::Shipped(language).GetLocalizationFile()).value_or("");
}

// Counts matches that do not overlap, because the search resumes after the whole match: "{{{{"
// holds two "{{" and "{{{" only one. The searched string must not be empty, or the search would
// stay at the same position.
size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// Checks the shape of the encoding, meaning lead bytes followed by the right number of
// continuation bytes. Overlong forms and surrogates are left to CheckLanguageFile.
bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: C3 shifted by 5 is 6, so one;
    // E2 shifted by 4 is E, so two; F0 shifted by 3 is 1E, so three. The value 4 marks a byte that
    // cannot begin a character, such as A9.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    // The last continuation byte sits at i + extra and must lie inside the string. E2 82 alone has
    // i = 0, extra = 2 and size 2, so it is rejected before the loop below could read past the
    // end.
    if (extra == 4 || (extra > 0 && i + extra >= s.size())) return false;
    for (size_t k = 1; k <= extra; ++k) {
      // Continuation bytes have the form 10xxxxxx, so their top two bits equal 2.
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += extra + 1;
  }
  return true;
}

// English serves as the reference for placeholder counts and is itself checked too. Problems are
// added as separate failures, so one run lists them for every language.
TEST(LocalizationFiles, EveryFilePassesTheChecksMadeAtLoad) {
  const auto english = LM::ParseLanguageFile(FileText(Language::English));
  for (Language language : AllLanguages()) {
    for (const std::string& problem : LM::CheckLanguageFile(FileText(language), &english)) {
      ADD_FAILURE() << LanguageExtension::GetName(language) << ": " << problem;
    }
  }
}

TEST(LocalizationFiles, EveryLanguageHasExactlyTheEnglishKeysAndPlaceholders) {
  const auto english = LM::ParseLanguageFile(FileText(Language::English));
  // Guards the comparisons below: with an empty English map the loop over its keys would check
  // nothing.
  ASSERT_GT(english.size(), 100u);
  for (Language language : AllLanguages()) {
    const std::string name = LanguageExtension::GetName(language);
    const std::string text = FileText(language);
    ASSERT_FALSE(text.empty()) << name;
    ASSERT_TRUE(IsValidUtf8(text)) << name;

    // Every line that is not empty holds a key: a line without "=" would vanish silently.
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      EXPECT_TRUE(line.empty() || line.find('=') != std::string::npos) << name << ": " << line;
      // The parser splits at line feeds only, so a file saved with Windows line ends would carry a
      // carriage return at the end of each value.
      EXPECT_EQ(line.find('\r'), std::string::npos) << name << ": " << line;
    }

    // The parser keeps the first of two equal keys and drops the later one, so a repeated key
    // would hide a translation unless it is reported here.
    std::vector<std::string> duplicates;
    const auto map = LM::ParseLanguageFile(text, &duplicates);
    EXPECT_TRUE(duplicates.empty()) << name << ": " << (duplicates.empty() ? "" : duplicates[0]);
    for (const auto& [key, value] : english) {
      auto it = map.find(key);
      if (it == map.end()) {
        ADD_FAILURE() << name << " lacks " << key;
        continue;
      }
      // Opening and closing marks are counted separately, so a placeholder that lost only one of
      // its halves is found as well.
      EXPECT_EQ(CountOf(it->second, "{{"), CountOf(value, "{{")) << name << ": " << key;
      EXPECT_EQ(CountOf(it->second, "}}"), CountOf(value, "}}")) << name << ": " << key;
    }
    // The loop above finds missing keys and this one finds extra keys; together they require the
    // same key set.
    for (const auto& [key, value] : map) {
      EXPECT_TRUE(english.count(key)) << name << " has a key English lacks: " << key;
      EXPECT_FALSE(value.empty()) << name << ": " << key;
      // Only \n is used as an escape, so a typo such as "\m" cannot slip in.
      std::string rest = value;
      // Stepping by 2 passes over the backslash and the character it escapes. A backslash at the
      // very end fails on the size test before rest[p + 1] is read.
      for (size_t p = rest.find('\\'); p != std::string::npos; p = rest.find('\\', p + 2)) {
        EXPECT_TRUE(p + 1 < rest.size() && rest[p + 1] == 'n') << name << ": " << key;
      }
      // The placeholder match is greedy within a line: two placeholders must sit on two lines.
      std::istringstream valueLines(LM::DecodeEscapes(value));
      // Escapes are decoded first because the line breaks that matter are those of the final text:
      // a raw "{{a}}\n{{b}}" is one line in the file but two lines once decoded.
      std::string valueLine;
      while (std::getline(valueLines, valueLine)) {
        EXPECT_LE(CountOf(valueLine, "{{"), 1u) << name << ": " << key;
      }
    }
  }
}

// An owned aircraft is remembered under its display name, so a name that changed with the
// language would make a bought aircraft look unbought after the device language changes.
TEST(LocalizationFiles, AircraftNamesAreTheSameInEveryLanguage) {
  const auto english = LM::ParseLanguageFile(FileText(Language::English));
  for (Language language : AllLanguages()) {
    const auto map = LM::ParseLanguageFile(FileText(language));
    for (const char* key : {"store-item.sparrow.name", "store-item.falcon.name", "store-item.hornet.name",
                            "store-item.comet.name"}) {
      // Stops the test here, since at() on a missing key would throw instead of naming the key.
      ASSERT_TRUE(map.count(key)) << key;
      EXPECT_EQ(map.at(key), english.at(key)) << LanguageExtension::GetName(language) << ": " << key;
    }
  }
}

// Keys the code builds from its own names; the rules are those of the store, goals, notifications
// and the tutorial.
std::vector<std::string> BuiltKeys() {
  std::vector<std::string> keys;
  for (const char* goal : {"takecontrol", "collect-token", "fly-away", "play-game", "continue-playing",
                           "explode-missile", "deactivate-missile", "collect-powerup", "powerup-used",
                           "shield-destroyed", "shield-used"}) {
    // Every goal needs all three texts, so the 11 names give 33 keys.
    for (const char* suffix : {".name", ".description", ".persistent.description"}) {
      keys.push_back(std::string("goal.") + goal + suffix);
    }
  }
  // Store item stems: power-ups, the aircraft catalogue, the app-store packs.
  for (std::string stem : {"Random Power-Up", "Speed Up", "Slow Down", "Explosive", "Shield", "Ghost", "Sparrow",
                           "Falcon", "Hornet", "Comet", "50 Gems", "250 Gems", "500 Gems", "1000 Gems",
                           "2500 Gems"}) {
    // Lower-cases the stem and turns spaces into hyphens, leaving existing hyphens alone: "Random
    // Power-Up" becomes "random-power-up" and "50 Gems" becomes "50-gems". The cast to unsigned
    // char is needed because tolower is undefined for negative values.
    for (char& c : stem) c = (c == ' ') ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    keys.push_back("store-item." + stem + ".name");
    keys.push_back("store-item." + stem + ".description");
  }
  for (const char* type : {"Retention", "DayAfter", "WeekAfter"}) {
    std::string lower = type;
    // Notification names are only lower-cased, with no hyphen between their words: "DayAfter"
    // gives "notification.dayafter-title".
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    keys.push_back("notification." + lower + "-title");
    keys.push_back("notification." + lower + "-body");
  }
  for (const char* key : {"tutorial.turn-left-step", "tutorial.turn-left-release", "tutorial.turn-right-step",
                          "tutorial.turn-right-release", "Coins", "Gems", "Promotional", "currency.coin",
                          "currency.gem"}) {
    keys.push_back(key);
  }
  return keys;
}

// Reads in binary mode so the bytes arrive unchanged; a file that cannot be opened yields an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The literal first arguments of GetText("...") calls.
std::vector<std::string> GetTextLiterals(const std::string& source) {
  std::vector<std::string> keys;
  const std::string call = "GetText(";
  // A plain text search, so a call written inside a comment or a string is picked up as well.
  for (size_t p = source.find(call); p != std::string::npos; p = source.find(call, p + 1)) {
    size_t i = p + call.size();
    while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i]))) ++i;
    // An argument that is not a literal, such as a variable, cannot be resolved from the source
    // text; BuiltKeys stands for the keys put together at run time.
    if (i >= source.size() || source[i] != '"') continue;
    size_t close = source.find('"', i + 1);
    // Without another quote in the rest of the source, no later call can hold a literal either, so
    // the search can end.
    if (close == std::string::npos) break;
    keys.push_back(source.substr(i + 1, close - i - 1));
  }
  return keys;
}

// Every quoted "area.element" literal: lower-case segments of letters, digits and hyphens.
std::vector<std::string> KeyShapedLiterals(const std::string& source) {
  auto segmentChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
  std::vector<std::string> keys;
  // Each quote is tried as an opening one, including those that close a literal. The stretch
  // between two literals normally contains a comma, space or bracket and is thrown out by the
  // character test.
  for (size_t p = source.find('"'); p != std::string::npos; p = source.find('"', p + 1)) {
    size_t i = p + 1;
    bool previousDot = true;  // no empty segment, no leading dot
    bool dots = false;
    bool ok = true;
    while (i < source.size() && source[i] != '"') {
      char c = source[i];
      if (c == '.') {
        if (previousDot) ok = false;
        previousDot = true;
        dots = true;
      } else if (segmentChar(c)) {
        previousDot = false;
      } else {
        ok = false;
        break;
      }
      ++i;
    }
    // Requires a dot, a last segment that is not empty and a closing quote: "common.score" is
    // kept, while "common", "common." and "a..b" are not.
    if (ok && dots && !previousDot && i < source.size()) keys.push_back(source.substr(p + 1, i - p - 1));
  }
  return keys;
}

TEST(LocalizationFiles, EveryKeyTheGameAsksForExistsInEnglish) {
  const auto english = LM::ParseLanguageFile(FileText(Language::English));
  for (const auto& key : BuiltKeys()) EXPECT_TRUE(english.count(key)) << key;

  // Areas are the first segment of the English keys; a literal in one of them is a text key.
  std::set<std::string> areas;
  for (const auto& [key, value] : english) {
    if (key.find('.') != std::string::npos) areas.insert(key.substr(0, key.find('.')));
  }
  // The source folders are looked up beside the assets folder, so the scan does not depend on the
  // working directory.
  const fs::path root = fs::path(TARVIK_ASSETS_DIR).parent_path();
  size_t scanned = 0;
  for (const char* dir : {"game", "packages", "app", "assets/scene"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".json")) continue;
      const std::string source = ReadFile(entry.path());
      ++scanned;
      for (const auto& key : GetTextLiterals(source)) {
        EXPECT_TRUE(english.count(key)) << entry.path() << ": GetText(\"" << key << "\")";
      }
      for (const auto& key : KeyShapedLiterals(source)) {
        // Other strings can have the shape of a key, for example a file name like "me.png". Only
        // those whose first segment is a known area are held against the English file.
        if (!areas.count(key.substr(0, key.find('.')))) continue;
        EXPECT_TRUE(english.count(key)) << entry.path() << ": \"" << key << "\"";
      }
    }
  }
  // Folders that do not exist are skipped above, so a wrong root would otherwise pass without a
  // single file read.
  EXPECT_GT(scanned, 0u);
}

class LocalizationDesktopTest : public test::TestWorld {};

TEST_F(LocalizationDesktopTest, EveryLanguageIsReachableFromItsUsualDesktopLocale) {
  struct Case {
    const char* lang;
    Language language;
    bool byCulture;  // also chosen by the culture sources
  };
  const std::vector<Case> cases = {
      {"zh_CN.UTF-8", Language::Chinese, true},   {"zh_TW.UTF-8", Language::Chinese, true},
      {"en_US.UTF-8", Language::English, true},   {"en_GB.UTF-8", Language::English, true},
      {"es_ES.UTF-8", Language::Spanish, true},   {"es_MX.UTF-8", Language::Spanish, true},
      {"ar_SA.UTF-8", Language::Arabic, true},    {"ar_EG.UTF-8", Language::Arabic, true},
      {"de_DE.UTF-8", Language::German, true},    {"ko_KR.UTF-8", Language::Korean, true},
      {"fr_FR.UTF-8", Language::French, true},    {"fr_CA.UTF-8", Language::French, true},
      {"ru_RU.UTF-8", Language::Russian, true},   {"ja_JP.UTF-8", Language::Japanese, true},
      {"it_IT.UTF-8", Language::Italian, true},   {"pt_BR.UTF-8", Language::Portuguese, true},
      {"pt_PT.UTF-8", Language::Portuguese, true},
      // The culture lists spell these regions with an underscore, so only the device language finds them.
      {"vi_VN.UTF-8", Language::Vietnamese, false}, {"th_TH.UTF-8", Language::Thai, false},
  };
  engine::Locale::ClearOverrideLanguage();
  // These variables take precedence over LANG in the usual lookup order; left set on the test
  // machine, they would decide the language in place of the row's value.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    const auto expected = LM::ParseLanguageFile(FileText(c.language));
    for (auto source : {LocalizationLanguageSource::SystemLanguage, LocalizationLanguageSource::CurrentCulture}) {
      log.Clear();
      auto* go = Create("LocalizationManager");
      // The object stays inactive until languageSource is set, so that the component has its
      // source when activation starts it.
      go->SetActive(false);
      go->AddComponent<LocalizationManager>()->languageSource = source;
      go->SetActive(true);
      // With CurrentCulture, the Vietnamese and Thai rows fall back to English; with
      // SystemLanguage each row must give its own language.
      Language want = (source == LocalizationLanguageSource::SystemLanguage || c.byCulture) ? c.language
                                                                                              : Language::English;
      auto current = LM::GetCurrentLanguage();
      ASSERT_TRUE(current.has_value()) << c.lang;
      EXPECT_EQ(current->GetLanguage(), want) << c.lang;
      // The expected texts come from the row's own language file, so they apply only when that
      // language was chosen and not after the fallback to English.
      if (want == c.language) {
        EXPECT_EQ(LM::GetText("common.score"), LM::DecodeEscapes(expected.at("common.score"))) << c.lang;
        EXPECT_EQ(LM::GetText("leaderboard.points", "250"),
                  LM::ReplaceFirstPlaceholder(expected.at("leaderboard.points"), "250"))
            << c.lang;
      }
    }
  }
}

}  // namespace
}  // namespace tarvik
