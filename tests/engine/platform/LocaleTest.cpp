// The device language and culture as read from the desktop environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Locale.h"

namespace engine {
namespace {

// A null member means the variable is unset, which differs from being set to an empty string.
struct Env {
  const char* language = nullptr;
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
  const char* lang = nullptr;
};

// Handles all four variables on every call, so neither the machine's own locale nor the previous
// case leaks into the next.
void Apply(const Env& env) {
  auto set = [](const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  set("LANGUAGE", env.language);
  set("LC_ALL", env.lcAll);
  set("LC_MESSAGES", env.lcMessages);
  set("LANG", env.lang);
}

// LANGUAGE is asked first, then LC_ALL, LC_MESSAGES and LANG. LANGUAGE may be a colon-separated
// list: in ":xx_12345:ko" the empty and the malformed entries are passed over and "ko" wins,
// although LANG says en_US.
TEST(Locale, EnvironmentIsReadInPriorityOrder) {
  struct Case {
    Env env;
    const char* culture;
    const char* language;
  };
  const std::vector<Case> cases = {
      {{nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, "pt-BR", "Portuguese"},
      {{nullptr, nullptr, "fr_CA.UTF-8", "pt_BR.UTF-8"}, "fr-CA", "French"},
      {{nullptr, "de_AT", "fr_CA", "pt_BR"}, "de-AT", "German"},
      {{"ja_JP:en_US", "de_AT", nullptr, nullptr}, "ja-JP", "Japanese"},
      {{":xx_12345:ko", nullptr, nullptr, "en_US"}, "ko", "Korean"},
      // "C" names no language: the next source is asked.
      {{nullptr, "C", nullptr, "zh_CN.GB18030"}, "zh-CN", "Chinese"},
      {{nullptr, "POSIX.UTF-8", "C.UTF-8", "sr_RS@latin"}, "sr-RS", "SerboCroatian"},
      {{nullptr, nullptr, nullptr, "zh_TW.Big5"}, "zh-TW", "Chinese"},
      {{nullptr, nullptr, nullptr, "es_419.UTF-8"}, "es-419", "Spanish"},
      // Only C or POSIX: the system's own English, not an unknown language.
      {{nullptr, nullptr, nullptr, "C.UTF-8"}, "en-US", "English"},
      {{nullptr, "POSIX", nullptr, nullptr}, "en-US", "English"},
      {{nullptr, nullptr, nullptr, "tlh_QO"}, "tlh-QO", "Unknown"},
      // No locale at all is the C locale.
      {{}, "en-US", "English"},
      {{nullptr, nullptr, nullptr, "english"}, "", "Unknown"},
  };
  // An override would hide the environment from the cases below.
  Locale::ClearOverrideLanguage();
  for (const auto& c : cases) {
    Apply(c.env);
    // Nothing is reset between cases, so the environment has to be read afresh after each Apply.
    EXPECT_EQ(Locale::GetCurrentCulture(), c.culture) << c.culture;
    EXPECT_EQ(Locale::GetCurrentUICulture(), c.culture) << c.culture;
    EXPECT_EQ(Locale::GetSystemLanguage(), c.language) << c.culture;
  }
}

TEST(Locale, LocaleNamesBecomeCultures) {
  struct Case {
    const char* name;
    const char* culture;  // nullptr: not a locale
  };
  // Case is normalised and the codeset, modifier and script are dropped: "zh-Hans-CN" becomes
  // "zh-CN". A language part of one or seven letters, digits, an empty region or a third
  // underscore part is refused.
  const std::vector<Case> cases = {
      {"en_GB.UTF-8", "en-GB"}, {"EN-us", "en-US"},        {"zh-Hans-CN", "zh-CN"}, {"de", "de"},
      {"th_TH.TIS-620", "th-TH"}, {"ca_ES@valencia", "ca-ES"}, {"C", nullptr},        {"", nullptr},
      {"e", nullptr},           {"english", nullptr},      {"pt_BR_extra", nullptr}, {"12_34", nullptr},
      {"pt_", nullptr},
  };
  for (const auto& c : cases) {
    auto culture = Locale::CultureFromLocaleName(c.name);
    if (c.culture == nullptr) {
      EXPECT_FALSE(culture.has_value()) << c.name;
    } else {
      // The fallback text matches no expected culture, so a missing result fails the check without
      // reading an empty optional.
      EXPECT_EQ(culture.value_or("none"), c.culture) << c.name;
    }
  }
}

TEST(Locale, OverrideTakesALanguageNameOrALocale) {
  // The German environment lies beneath the overrides and must show again once they are cleared.
  Apply({nullptr, nullptr, nullptr, "de_DE.UTF-8"});
  EXPECT_TRUE(Locale::SetOverrideLanguage("Portuguese"));
  EXPECT_EQ(Locale::GetSystemLanguage(), "Portuguese");
  // A language name carries no region, so the culture is the bare "pt"; the locale "th_TH" below
  // keeps its region. Names match in any case, as "chinese" shows.
  EXPECT_EQ(Locale::GetCurrentCulture(), "pt");
  EXPECT_TRUE(Locale::SetOverrideLanguage("chinese"));
  EXPECT_EQ(Locale::GetSystemLanguage(), "Chinese");
  EXPECT_TRUE(Locale::SetOverrideLanguage("th_TH"));
  EXPECT_EQ(Locale::GetSystemLanguage(), "Thai");
  EXPECT_EQ(Locale::GetCurrentCulture(), "th-TH");
  // Unknown names change nothing.
  EXPECT_FALSE(Locale::SetOverrideLanguage("Klingon"));
  // Shaped like a locale, but its language is unknown; a refused override leaves the earlier Thai
  // one in force.
  EXPECT_FALSE(Locale::SetOverrideLanguage("xx_YY"));
  EXPECT_EQ(Locale::GetSystemLanguage(), "Thai");
  Locale::ClearOverrideLanguage();
  EXPECT_EQ(Locale::GetSystemLanguage(), "German");
}

}  // namespace
}  // namespace engine
