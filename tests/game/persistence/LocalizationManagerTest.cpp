// Choosing the language, fallback to the default language, and the warnings, over small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/platform/Locale.h"
#include "engine/text/NumberFormat.h"
#include "persistence/LocalizationManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

// The tests append the quoted key, and often the language, to this prefix. Counting the bare
// prefix gives the number of failed lookups, whatever the key was.
const char* kMissingWarning = "[LocalizationManager]: {GetTextByKey} Não foi possível identificar tradução a partir da chave ";

// Sets the one locale variable the tests vary. The other three take precedence over LANG on POSIX
// systems, so a value inherited from the developer's shell would hide the one given here. With a
// null `lang` all four stay unset.
void SetDesktopLocale(const char* lang) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  if (lang != nullptr) setenv("LANG", lang, 1);
}

// Every test starts from three small files that differ on purpose: Portuguese lacks
// `only.english`, English lacks `lines`, and German has just `common.score`. The text that comes
// back therefore shows which file answered.
class LocalizationManagerTest : public test::TestWorld {
 protected:
  // The base class goes first because the directory and the log come from it. The language
  // override is process-wide, and one test below sets it without clearing it, so each test has to
  // start by removing it.
  void SetUp() override {
    TestWorld::SetUp();
    engine::Locale::ClearOverrideLanguage();
    SetDesktopLocale(nullptr);
    std::filesystem::create_directories(tempDir() / "localization");
    Write("English", "common.score=Score\nonly.english=Only in English\npoints={{points}} pts\n");
    // The doubled backslash puts a backslash and an "n" into the file, not a line break. Turning
    // that pair into a real newline is the loader's work, checked through the key `lines`.
    Write("Portuguese", "common.score=Pontuação\npoints={{points}} pts\nlines=Linha1\\nLinha2\n");
    Write("German", "common.score=Punkte\n");
    // The manager reads its files as it wakes, so the roots must point here before any test calls
    // Make.
    engine::Resources::SetRoots(tempDir(), tempDir());
  }
  void TearDown() override {
    // The roots are static and would otherwise still name this test's directory when the next test
    // runs.
    engine::Resources::SetRoots({}, {});
    TestWorld::TearDown();
  }

  // Replaces the whole file of that language. Binary mode keeps invalid bytes and NULs exactly as
  // given, and the temporary stream closes at the end of the statement, so the text is on disk
  // before a manager loads it.
  void Write(const std::string& language, const std::string& text) {
    std::ofstream(tempDir() / "localization" / (language + ".txt"), std::ios::binary) << text;
  }

  // The language is already chosen when this returns, so tests read Current() straight away.
  // Calling it again in the same test adds another manager, whose choice replaces the earlier one.
  LocalizationManager* Make(LocalizationLanguageSource source, Language defaultLanguage = Language::English,
                            std::vector<Language> languages = {Language::English, Language::Portuguese,
                                                               Language::German}) {
    std::vector<LocalizationLanguage> supported;
    for (Language l : languages) supported.push_back(LocalizationLanguage::Shipped(l));
    return Create("LocalizationManager")->AddComponent<LocalizationManager>(source, defaultLanguage, supported);
  }

  // Gives "none" when no language could be chosen, so that case compares like a name.
  static std::string Current() {
    auto current = LocalizationManager::GetCurrentLanguage();
    return current ? current->GetName() : "none";
  }
};

TEST_F(LocalizationManagerTest, DeviceLanguageIsChosenAndMissingKeysFallBackToTheDefaultLanguage) {
  SetDesktopLocale("pt_BR.UTF-8");
  auto* manager = Make(LocalizationLanguageSource::SystemLanguage);
  EXPECT_EQ(LocalizationManager::GetInstance(), manager);
  EXPECT_EQ(Current(), "Portuguese");
  // Loading names the one key the translation lacks, once.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("(localization/Portuguese.txt), falta a chave \"only.english\""));

  EXPECT_EQ(LocalizationManager::GetText("common.score"), "Pontuação");
  EXPECT_EQ(LocalizationManager::GetText("lines"), "Linha1\nLinha2");
  // The argument takes the place of {{points}}, so "{{points}} pts" becomes "250 pts".
  EXPECT_EQ(LocalizationManager::GetText("points", "250"), "250 pts");
  // Still the single warning from loading: the three lookups above were all found in Portuguese.
  // The extra key `lines`, unknown to English, was not reported either.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1u);

  // The text comes from English, but the warning names Portuguese, the language that lacks the
  // key.
  EXPECT_EQ(LocalizationManager::GetText("only.english"), "Only in English");
  EXPECT_TRUE(log.Contains(std::string(kMissingWarning) + "\"only.english\". Idioma: Portuguese"));

  // With the key in neither file, the key itself is returned and the arguments go unused. The
  // prefix is now counted twice, once for each failed lookup.
  EXPECT_EQ(LocalizationManager::GetText("nowhere.at-all", {"x", "y"}), "nowhere.at-all");
  EXPECT_EQ(log.Count(kMissingWarning), 2u);
}

TEST_F(LocalizationManagerTest, UnsupportedDeviceLanguageWarnsAndUsesTheDefault) {
  SetDesktopLocale("nl_NL.UTF-8");
  Make(LocalizationLanguageSource::SystemLanguage);
  EXPECT_EQ(Current(), "English");
  EXPECT_TRUE(log.Contains("[LocalizationManager]: {Init} Idioma dutch NÃO é suportado."));
  EXPECT_EQ(LocalizationManager::GetText("common.score"), "Score");
}

TEST_F(LocalizationManagerTest, CultureSourcesLookTheCultureUpInEachList) {
  struct Case {
    const char* lang;
    const char* expected;
    bool warns;
  };
  // Matching covers the whole culture, not just its language part: de_AT is in the German list and
  // de_BE is not. Letter case does not matter, as "PT_pt" shows, and a bare "pt" matches too.
  const std::vector<Case> cases = {
      {"de_AT.UTF-8", "German", false},
      {"PT_pt", "Portuguese", false},
      {"de_BE.UTF-8", "English", true},  // not in the German list
      {"pt", "Portuguese", false},
  };
  for (auto source : {LocalizationLanguageSource::CurrentCulture, LocalizationLanguageSource::CurrentUICulture}) {
    for (const auto& c : cases) {
      // Contains searches everything captured so far, so a warning from an earlier case would
      // spoil the ones that must not warn.
      log.Clear();
      SetDesktopLocale(c.lang);
      Make(source);
      EXPECT_EQ(Current(), c.expected) << c.lang;
      // The warning prints the culture as the engine reports it, which need not be spelled like
      // LANG, so the expected text is built from the engine's value.
      EXPECT_EQ(log.Contains("[LocalizationManager]: {Init} Idioma " + engine::Locale::GetCurrentCulture() +
                             " NÃO é suportado."),
                c.warns)
          << c.lang;
    }
  }
}

// Numbers are written in the chosen language, with the device's region when it is of that language.
TEST_F(LocalizationManagerTest, NumbersFollowTheChosenLanguage) {
  SetDesktopLocale("pt_BR.UTF-8");
  Make(LocalizationLanguageSource::SystemLanguage);
  EXPECT_EQ(engine::NumberFormat::GetLocale(), "pt_BR");
  EXPECT_EQ(engine::NumberFormat::Decimal(812.57), "812,57");
  SetDesktopLocale("de_BE.UTF-8");  // German is not chosen for this culture: English numbers
  Make(LocalizationLanguageSource::CurrentCulture);
  // The region BE belongs to a German culture, so it is not joined to English and the locale is
  // plain "en".
  EXPECT_EQ(engine::NumberFormat::GetLocale(), "en");
  EXPECT_EQ(engine::NumberFormat::Integer(2500), "2,500");
}

TEST_F(LocalizationManagerTest, SourceNoneKeepsTheSceneLanguage) {
  SetDesktopLocale("pt_BR.UTF-8");
  auto* go = Create("LocalizationManager");
  // The object is inactive while the component is added, so the manager wakes only at
  // SetActive(true), after both fields are set. Waking earlier, it would choose with its default
  // values.
  go->SetActive(false);
  auto* manager = go->AddComponent<LocalizationManager>();
  manager->languageSource = LocalizationLanguageSource::None;
  manager->currentLanguage = LocalizationLanguage::Shipped(Language::German);
  go->SetActive(true);
  EXPECT_EQ(Current(), "German");
  EXPECT_EQ(LocalizationManager::GetText("common.score"), "Punkte");
}

TEST_F(LocalizationManagerTest, NoLanguageAtAllGivesKeysWithWarnings) {
  SetDesktopLocale("ja_JP.UTF-8");
  // Neither Japanese nor the default, Thai, is in the list, so both are refused and two loads
  // fail. English is supported but is not taken as a last resort.
  Make(LocalizationLanguageSource::SystemLanguage, Language::Thai, {Language::English});
  EXPECT_EQ(Current(), "none");
  EXPECT_TRUE(log.Contains("[LocalizationManager]: {Init} Idioma japanese NÃO é suportado."));
  EXPECT_TRUE(log.Contains("[LocalizationManager]: {Init} Idioma Thai NÃO é suportado."));
  EXPECT_EQ(log.Count("[LocalizationManager]: {LoadLanguage} Não foi possível carregar arquivo de localização para o idioma "),
            2u);
  EXPECT_EQ(LocalizationManager::GetText("common.score"), "common.score");
  EXPECT_TRUE(log.Contains(std::string(kMissingWarning) + "\"common.score\". Idioma: "));
}

TEST_F(LocalizationManagerTest, MissingOrDamagedFilesLeaveTheGameRunning) {
  SetDesktopLocale("de_DE.UTF-8");
  std::filesystem::remove(tempDir() / "localization" / "German.txt");
  Write("English", std::string("common.score=Score\ncommon.score=Again\n\xff\xfe\0garbage\n\\", 40));
  Make(LocalizationLanguageSource::SystemLanguage);
  // German stays the current language without its file, because the choice depends on the
  // supported list. Its texts then come from English, where the first of the two `common.score`
  // lines wins: "Score", not "Again".
  EXPECT_EQ(Current(), "German");
  EXPECT_TRUE(log.Contains("{LoadLanguage} Não foi possível carregar arquivo de localização para o idioma German"));
  EXPECT_TRUE(log.Contains("{LoadLanguage} Chave \"common.score\" repetida no arquivo de localização do idioma English, linha 2"));
  EXPECT_TRUE(log.Contains("{LoadLanguage} Arquivo de localização do idioma English (localization/English.txt), linha 3: texto não é UTF-8 válido"));
  EXPECT_EQ(LocalizationManager::GetText("common.score"), "Score");
}

TEST_F(LocalizationManagerTest, ABrokenTranslationLineShowsTheDefaultLanguagesText) {
  SetDesktopLocale("pt_BR.UTF-8");
  // Latin-1 bytes, a lost placeholder, a printf pattern, a NUL, a line that lost its "="
  Write("Portuguese", std::string("common.score=Pontua\xe7\xe3o\npoints=pts\nonly.english=S\xc3\xb3 %s\n"
                                  "lines=Linha1\0Linha2\nlines2 Linha\n", 82));
  Make(LocalizationLanguageSource::SystemLanguage);
  EXPECT_EQ(Current(), "Portuguese");
  EXPECT_EQ(LocalizationManager::GetText("common.score"), "Score");
  // The line without its placeholder is reported but still used. Portuguese "pts" has no place for
  // the 7, whereas the English text would have given "7 pts".
  EXPECT_EQ(LocalizationManager::GetText("points", "7"), "pts");
  // Unlike the lost placeholder, a printf pattern makes the loader drop the line, so the English
  // text is shown.
  EXPECT_EQ(LocalizationManager::GetText("only.english"), "Only in English");
  EXPECT_TRUE(log.Contains("(localization/Portuguese.txt), linha 3: texto com o padrão \"%s...\" de printf"));
  EXPECT_TRUE(log.Contains("(localization/Portuguese.txt), linha 4: texto com um caractere nulo"));
  EXPECT_TRUE(log.Contains("(localization/Portuguese.txt), linha 5: linha sem \"=\""));
  EXPECT_TRUE(log.Contains("[LocalizationManager]: {LoadLanguage} Arquivo de localização do idioma Portuguese (localization/Portuguese.txt), linha 1: texto não é UTF-8 válido"));
  EXPECT_TRUE(log.Contains("[LocalizationManager]: {LoadLanguage} Arquivo de localização do idioma Portuguese (localization/Portuguese.txt), linha 2: a chave \"points\" tem 0 marcador(es)"));
}

TEST_F(LocalizationManagerTest, OverrideFromTheCommandLineWinsOverTheDesktop) {
  SetDesktopLocale("de_DE.UTF-8");
  ASSERT_TRUE(engine::Locale::SetOverrideLanguage("portuguese"));
  Make(LocalizationLanguageSource::SystemLanguage);
  EXPECT_EQ(Current(), "Portuguese");
}

// Runs without the fixture, so no manager exists. A lookup then returns its key silently, unlike a
// manager without a language, which warns.
TEST(LocalizationManagerWithoutScene, TextsAreTheirKeysUntilAManagerWakes) {
  engine::LogCapture log;
  EXPECT_EQ(LocalizationManager::GetText("common.score"), "common.score");
  EXPECT_EQ(LocalizationManager::GetInstance(), nullptr);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace tarvik
