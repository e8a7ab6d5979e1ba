/*
 * Chooses the game's language, loads its text file and the default language's file into two
 * process-wide tables, and answers key lookups from them. Awake runs Init, which picks the
 * language, sets the number locale, and loads the default table before the chosen one, because the
 * second load is checked against the first. Each load goes through CheckLanguageFile, which blanks
 * refused lines, and then ParseLanguageFile, which stores the values still escaped. GetText looks
 * a key up, decodes its escapes and then fills the placeholders. The tables carry no lock, so Init
 * must not run while another thread looks up texts.
 */
#include "persistence/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/platform/Locale.h"
#include "engine/text/NumberFormat.h"
#include "persistence/LanguageExtension.h"

namespace tarvik {

// Points at the manager that woke last and does not own it.
LocalizationManager* LocalizationManager::instance = nullptr;

namespace {

// Kept apart from the manager object, so lookups go on working after the manager that filled the
// tables is destroyed.
struct Tables {
  // Tells "Init never ran" from "the key is missing", which GetTextByKey treats differently.
  bool initialized = false;
  std::optional<LocalizationLanguage> current;
  LocalizationManager::TextMap textSource;
  LocalizationManager::TextMap textFallbackSource;
};

// Built on first use, so a lookup made during static initialisation of another source file still
// finds constructed tables.
Tables& State() {
  static Tables tables;
  return tables;
}

// ASCII only: bytes of multi-byte UTF-8 characters pass through unchanged, so accented letters are
// not folded.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Writes one code point as one to four bytes: U+00E9 becomes C3 A9. It does not reject surrogate
// halves; DecodeEscapes replaces them before calling.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `digits` hex digits at `pos`, or -1.
int32_t ReadHex(std::string_view s, size_t pos, size_t digits) {
  if (pos + digits > s.size()) return -1;
  // Callers ask for at most four digits, so the value stays within 0xFFFF and cannot be mistaken
  // for the -1 of a failure.
  int32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    int d = HexValue(s[pos + i]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

// The two UTF-16 halves of a code point above U+FFFF; neither half is a character by itself.
bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The first match of "{{.+}}" ('.' is anything but a line feed, greedy): from the first "{{" of a
// line to the last "}}" of that line that leaves at least one character between them. Written by
// hand because std::regex recurses per character and overflows the stack on long texts.
bool FindPlaceholder(std::string_view text, size_t& start, size_t& end) {
  size_t from = 0;
  while (from < text.size()) {
    size_t open = text.find("{{", from);
    if (open == std::string_view::npos) return false;
    size_t lineEnd = text.find('\n', open);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    // The closing pair must start at open + 3 or later and end by the line's end.
    if (lineEnd >= open + 5) {
      // Searching back from lineEnd - 2 keeps both closing braces on this line. In "Hi {{a}} and
      // {{b}}!" open is 3 and close is 16, so one match covers 3 to 18, both names included.
      // "{{}}" has nothing inside and does not match, while "{{}}}" matches with "}" as its
      // content.
      size_t close = text.rfind("}}", lineEnd - 2);
      if (close != std::string_view::npos && close >= open + 3) {
        start = open;
        end = close + 2;
        return true;
      }
    }
    // No later "{{" on this line can match either: every candidate close is further left.
    from = lineEnd + 1;
  }
  return false;
}

// A group reference of the replacement syntax: only group 0 (the whole match) exists.
// Reads the digits at `pos`; true when they name group 0. `next` is set past the digits.
bool ScanGroupZero(std::string_view r, size_t pos, size_t& next) {
  bool any = false;
  bool zero = true;
  while (pos < r.size() && r[pos] >= '0' && r[pos] <= '9') {
    if (r[pos] != '0') zero = false;
    any = true;
    ++pos;
  }
  next = pos;
  // "$0" and "$00" name group 0, "$1" and "$01" do not, and an empty run of digits names nothing.
  return any && zero;
}

// Expands the replacement tokens for one match of `input` at [start, end).
std::string ExpandReplacement(std::string_view input, size_t start, size_t end, std::string_view r) {
  std::string out;
  std::string_view match = input.substr(start, end - start);
  size_t i = 0;
  while (i < r.size()) {
    char c = r[i];
    // A "$" in the last position has no token after it and is copied like any other character.
    if (c != '$' || i + 1 >= r.size()) {
      out += c;
      ++i;
      continue;
    }
    char n = r[i + 1];
    size_t next = 0;
    if (n == '$') {
      out += '$';
      i += 2;
    } else if (n == '&' || n == '+') {
      // The pattern has no capture groups, so "$+", the last group, also means the whole match.
      out += match;
      i += 2;
    } else if (n == '`') {
      out += input.substr(0, start);
      i += 2;
    } else if (n == '\'') {
      out += input.substr(end);
      i += 2;
    } else if (n == '_') {
      out += input;
      i += 2;
    } else if (n >= '0' && n <= '9' && ScanGroupZero(r, i + 1, next)) {
      // The index jumps past all the digits read, so "$00" is consumed whole.
      out += match;
      i = next;
    } else if (n == '{' && ScanGroupZero(r, i + 2, next) && next < r.size() && r[next] == '}') {
      out += match;
      i = next + 1;
    } else {
      // Not a reference to an existing group: the "$" stands for itself.
      out += '$';
      // Only the "$" is consumed; the next pass copies what follows. "$5" therefore comes out as
      // "$5".
      ++i;
    }
  }
  return out;
}

// Offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or npos.
size_t InvalidUtf8At(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // min is the smallest code point that needs this many bytes. C0 80 decodes to 0, below its min
    // of 0x80, and is refused as an overlong form.
    uint32_t cp = 0, min = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, cp = b & 0x07, min = 0x10000;
    } else {
      // A continuation byte with no lead byte before it, or a lead byte of F8 and above.
      return i;
    }
    for (size_t k = 1; k <= n; ++k) {
      // A sequence cut off by the end of the text is reported at its lead byte, not at the end.
      if (i + k >= s.size()) return i;
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += n + 1;
  }
  return std::string_view::npos;
}

// Placeholders counted pairwise ("{{a}} and {{b}}" is two), the way translators write them.
size_t CountPlaceholders(std::string_view value) {
  size_t count = 0, from = 0;
  while (true) {
    size_t open = value.find("{{", from);
    if (open == std::string_view::npos) return count;
    // Searching from open + 2 pairs each opening with the nearest closing, and a final opening
    // without one is not counted.
    size_t close = value.find("}}", open + 2);
    if (close == std::string_view::npos) return count;
    ++count;
    from = close + 2;
  }
}

// A "{{" never closed on its line, or a "}}" that closes nothing.
std::string PlaceholderBraceProblem(std::string_view value) {
  bool open = false;
  for (size_t i = 0; i + 1 < value.size();) {
    if (value[i] == '{' && value[i + 1] == '{') {
      // Pairs do not nest: a second "{{" before the closing leaves the state as it was, so "{{a
      // {{b}}" is not reported.
      open = true;
      i += 2;
    } else if (value[i] == '}' && value[i + 1] == '}') {
      if (!open) return "\"}}\" sem marcador \"{{\" antes dele.";
      open = false;
      // Stepping by two keeps a brace from belonging to two pairs; in "{{a}}}" the last brace is
      // left single and ignored.
      i += 2;
    } else {
      ++i;
    }
  }
  return open ? "marcador \"{{\" sem \"}}\" depois dele." : std::string();
}

// ", linha N" of the second line that holds `key`, for the warning about a repeated key.
std::string LineOfRepeat(std::string_view text, const std::string& key) {
  size_t pos = 0, number = 1, seen = 0;
  // Skips the byte-order mark as ParseLanguageFile does, or a key on the first line would not
  // compare equal.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos <= text.size()) {
    size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(pos, lineEnd - pos);
    size_t eq = line.find('=');
    // The key is everything before the first "=", byte for byte, the same split the parser makes.
    // The short-circuit means seen grows only on lines that hold the key.
    if (eq != std::string_view::npos && line.substr(0, eq) == key && ++seen == 2) return ", linha " + std::to_string(number);
    pos = lineEnd + 1;
    ++number;
  }
  return {};
}

}  // namespace

LocalizationManager::LocalizationManager() {
  // Relies on the enumerators running without a gap from Chinese (0) to Thai (12), which gives 13
  // entries. A language added after Thai needs the upper bound moved.
  for (int i = static_cast<int>(Language::Chinese); i <= static_cast<int>(Language::Thai); ++i) {
    supportedLanguages.push_back(LocalizationLanguage::Shipped(static_cast<Language>(i)));
  }
}

LocalizationManager::LocalizationManager(LocalizationLanguageSource languageSource, Language defaultLanguage,
                                         std::vector<LocalizationLanguage> supportedLanguages)
    : languageSource(languageSource),
      defaultLanguage(defaultLanguage),
      supportedLanguages(std::move(supportedLanguages)) {}

LocalizationManager::~LocalizationManager() {
  // Another manager may have woken since and taken over the pointer; it must not be cleared on
  // that one's behalf.
  if (instance == this) instance = nullptr;
}

void LocalizationManager::Awake() {
  instance = this;
  Init();
}

void LocalizationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Works in a fixed order: pick by languageSource, fall back to the default language, set the
// number locale, then replace both tables. Running it again rebuilds everything from the current
// settings.
void LocalizationManager::Init() {
  std::optional<LocalizationLanguage> chosen;
  switch (languageSource) {
    case LocalizationLanguageSource::SystemLanguage: {
      // Both sides are lowercased, so the device's spelling of the name may differ in case.
      std::string device = Lower(engine::Locale::GetSystemLanguage());
      for (const auto& language : supportedLanguages) {
        if (Lower(language.GetName()) == device) {
          chosen = language;
          break;
        }
      }
      if (!chosen) engine::Log::Warning("[LocalizationManager]: {Init} Idioma " + device + " NÃO é suportado.");
      break;
    }
    case LocalizationLanguageSource::CurrentCulture:
    case LocalizationLanguageSource::CurrentUICulture: {
      std::string culture = languageSource == LocalizationLanguageSource::CurrentCulture
                                ? engine::Locale::GetCurrentCulture()
                                : engine::Locale::GetCurrentUICulture();
      // List order decides: the first language whose culture list holds the name wins.
      for (const auto& language : supportedLanguages) {
        if (language.ContainsCulture(culture)) {
          chosen = language;
          break;
        }
      }
      if (!chosen) engine::Log::Warning("[LocalizationManager]: {Init} Idioma " + culture + " NÃO é suportado.");
      break;
    }
    case LocalizationLanguageSource::None:
      // May be empty when nothing was set; the default language then steps in below.
      chosen = currentLanguage;
      break;
  }

  // Looked up even when a language has been chosen, because its texts also fill the fallback
  // table.
  std::optional<LocalizationLanguage> fallback;
  for (const auto& language : supportedLanguages) {
    if (language.GetLanguage() == defaultLanguage) {
      fallback = language;
      break;
    }
  }
  if (!chosen) {
    if (fallback) {
      chosen = fallback;
    } else {
      // With neither a choice nor a default, chosen stays empty, both loads return empty tables,
      // and each lookup answers with its own key.
      engine::Log::Warning("[LocalizationManager]: {Init} Idioma " + LanguageExtension::GetName(defaultLanguage) +
                           " NÃO é suportado.");
    }
  }

  // Written back so that a later Init with the source None keeps this result.
  currentLanguage = chosen;
  // Numbers follow the language the texts are in, not a device culture of another language.
  if (chosen) {
    engine::NumberFormat::SetLocale(
        LanguageExtension::GetNumberLocale(chosen->GetLanguage(), engine::Locale::GetCurrentCulture()));
  }
  Tables& tables = State();
  tables.initialized = true;
  tables.current = chosen;
  // The default language first: the chosen one's placeholders are checked against it.
  tables.textFallbackSource = LoadLanguage(fallback, nullptr);
  // When both languages share a file, its table is copied; loading it again would repeat its
  // warnings and check the file against itself.
  const bool sameFile = chosen && fallback && chosen->GetLocalizationFile() == fallback->GetLocalizationFile();
  tables.textSource = sameFile ? tables.textFallbackSource : LoadLanguage(chosen, fallback ? &tables.textFallbackSource : nullptr);
}

// Logs each problem and never fails outright: a language that is absent or a file that cannot be
// read gives an empty table. reference is the default language's table, or null when there is
// nothing to compare with.
LocalizationManager::TextMap LocalizationManager::LoadLanguage(const std::optional<LocalizationLanguage>& language,
                                                               const TextMap* reference) {
  static const std::string kCannotLoad =
      "[LocalizationManager]: {LoadLanguage} Não foi possível carregar arquivo de localização para o idioma ";
  if (!language) {
    engine::Log::Warning(kCannotLoad);
    return {};
  }
  auto text = engine::Resources::LoadText(language->GetLocalizationFile());
  if (!text) {
    engine::Log::Warning(kCannotLoad + language->GetName() + " (" + language->GetLocalizationFile() + ")");
    return {};
  }
  // The same text with refused lines blanked out. Parsing has to use this copy, or the refused
  // lines would come back.
  std::string usable;
  for (const std::string& problem : CheckLanguageFile(*text, reference, &usable)) {
    engine::Log::Warning("[LocalizationManager]: {LoadLanguage} Arquivo de localização do idioma " + language->GetName() + " (" +
                         language->GetLocalizationFile() + "), " + problem);
  }
  std::vector<std::string> duplicates;
  TextMap map = ParseLanguageFile(usable, &duplicates);
  for (const auto& key : duplicates) {
    engine::Log::Warning("[LocalizationManager]: {LoadLanguage} Chave \"" + key +
                         "\" repetida no arquivo de localização do idioma " + language->GetName() +
                         LineOfRepeat(usable, key) + "; vale a primeira.");
  }
  return map;
}

namespace {

// Where the text holds a printf-style pattern ("%s", "%d", "%1$s", "%.2f", "%@"), or npos. The game
// fills {{...}} placeholders only, so such a pattern would reach the player as it is.
size_t PrintfPatternAt(std::string_view value) {
  // Traced on "%.2f": after "%" there is no position, flag or width, then ".2" is skipped as
  // precision and "f" ends the text, so the offset of "%" is returned. The value must hold no NUL,
  // because strchr also finds the terminator of its list; CheckLanguageFile rules that out first.
  for (size_t i = 0; i + 1 < value.size(); ++i) {
    if (value[i] != '%') continue;
    size_t j = i + 1;
    // "%%" is skipped as a pair, so its second "%" cannot begin a pattern.
    if (value[j] == '%') {
      ++i;
      continue;
    }
    size_t digits = j;
    while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') ++digits;
    // Digits count as an argument position only when "$" follows, as in "%1$s". Otherwise j stays
    // put and the same digits are read again as flags and width, as in "%05d".
    if (digits > j && digits < value.size() && value[digits] == '$') j = digits + 1;
    while (j < value.size() && std::strchr("-+#0", value[j]) != nullptr) ++j;
    while (j < value.size() && value[j] >= '0' && value[j] <= '9') ++j;
    if (j < value.size() && value[j] == '.') {
      ++j;
      while (j < value.size() && value[j] >= '0' && value[j] <= '9') ++j;
    }
    while (j < value.size() && std::strchr("hlLzjtq", value[j]) != nullptr) ++j;
    // A conversion letter that ends the word: "%d" and "%s," are patterns, "50% de" and "%done" are not.
    if (j < value.size() && std::strchr("diouxXeEfFgGaAcsp@", value[j]) != nullptr) {
      // The cast is required: isalpha is undefined for negative values, which bytes above 0x7F can
      // be where char is signed.
      const bool wordEnds = j + 1 >= value.size() || !std::isalpha(static_cast<unsigned char>(value[j + 1]));
      if (wordEnds) return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

// Reports problems without changing text. Both pointers may be null: without reference there is no
// comparison with the default language, and without usable the caller gets the messages alone.
std::vector<std::string> LocalizationManager::CheckLanguageFile(std::string_view text, const TextMap* reference,
                                                                std::string* usable) {
  std::vector<std::string> problems;
  if (usable) usable->assign(text);
  size_t pos = 0;
  size_t number = 1;
  // "<=" gives a text that ends in a line feed one more, empty line, which raises no problem. The
  // loop still ends, because the last step sets pos to size + 1.
  while (pos <= text.size()) {
    size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(pos, lineEnd - pos);
    // Stripped first, so that the mark does not count towards the line's length or become part of
    // its key.
    if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    const std::string where = "linha " + std::to_string(number) + ": ";
    bool unusable = false;
    // Length is tested first and the UTF-8 test runs only on lines within the limit. A line that
    // fails either skips the checks on its content.
    if (line.size() > MAX_LINE_BYTES) {
      problems.push_back(where + "linha com " + std::to_string(line.size()) + " bytes, acima do limite de " +
                         std::to_string(MAX_LINE_BYTES) + "; vale o texto do idioma padrão.");
      unusable = true;
    } else if (size_t bad = InvalidUtf8At(line); bad != std::string_view::npos) {
      problems.push_back(where + "texto não é UTF-8 válido (byte " + std::to_string(bad + 1) + " da linha); vale o texto do idioma padrão.");
      unusable = true;
    }
    const size_t eq = unusable ? std::string_view::npos : line.find('=');
    if (!unusable && eq == std::string_view::npos) {
      // The format ignores it, but a text line that lost its "=" is a text the player never sees.
      if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
        problems.push_back(where + "linha sem \"=\" entre chave e texto; ignorada.");
      }
    } else if (!unusable) {
      std::string_view value = line.substr(eq + 1);
      if (line.find('\0') != std::string_view::npos || DecodeEscapes(value).find('\0') != std::string::npos) {
        // A NUL ends the text wherever it is shown; the rest of it would silently vanish.
        problems.push_back(where + "texto com um caractere nulo (NUL); vale o texto do idioma padrão.");
        unusable = true;
      } else if (size_t at = PrintfPatternAt(value); at != std::string_view::npos) {
        problems.push_back(where + "texto com o padrão \"" + std::string(value.substr(at, 2)) +
                           "...\" de printf, que o jogo não preenche (use {{nome}})" +
                           (reference ? "; vale o texto do idioma padrão." : "."));
        // The default language has no other text to fall back on, so there the pattern is reported
        // and the line kept.
        unusable = reference != nullptr;
      }
    }
    if (unusable) {
      // Spaces replace the line without changing its length or its line feed, so offsets and line
      // numbers still agree with the file. With no "=" left, the parser skips it and the lookup
      // goes to the fallback table.
      if (usable) std::fill(usable->begin() + static_cast<std::ptrdiff_t>(pos), usable->begin() + static_cast<std::ptrdiff_t>(lineEnd), ' ');
    } else if (eq != std::string_view::npos) {
      std::string_view value = line.substr(eq + 1);
      std::string brace = PlaceholderBraceProblem(value);
      if (!brace.empty()) problems.push_back(where + brace);
      if (reference) {
        auto it = reference->find(std::string(line.substr(0, eq)));
        if (it != reference->end()) {
          // Compares numbers only, not names, and a mismatch is reported while the line stays in
          // use.
          size_t mine = CountPlaceholders(value), theirs = CountPlaceholders(it->second);
          if (mine != theirs) {
            problems.push_back(where + "a chave \"" + it->first + "\" tem " + std::to_string(mine) +
                               " marcador(es) {{...}}, o idioma padrão tem " + std::to_string(theirs) + ".");
          }
        }
      }
    }
    pos = lineEnd + 1;
    ++number;
  }
  if (reference != nullptr) {
    // Keys of the default language this file lacks: those texts show in the default language.
    const TextMap mine = ParseLanguageFile(text);
    // mine was parsed from the untouched text, so a key whose line was refused above is not
    // reported again as missing.
    std::vector<std::string> missing;
    for (const auto& [key, value] : *reference) {
      if (mine.find(key) == mine.end()) missing.push_back(key);
    }
    // Sorting makes the listed keys the same on every run, whatever order the map iterates in.
    // With 13 missing, ten are named and one last message counts the other 3.
    std::sort(missing.begin(), missing.end());
    constexpr size_t kListed = 10;
    for (size_t i = 0; i < missing.size() && i < kListed; ++i) {
      problems.push_back("falta a chave \"" + missing[i] + "\"; vale o texto do idioma padrão.");
    }
    if (missing.size() > kListed) {
      problems.push_back("faltam mais " + std::to_string(missing.size() - kListed) + " chaves do idioma padrão.");
    }
  }
  return problems;
}

// Nothing is trimmed or decoded: spaces around "=" and a carriage return before the line feed stay
// in the key or value. Lines without "=" are skipped silently, as CheckLanguageFile is the one
// that reports them.
LocalizationManager::TextMap LocalizationManager::ParseLanguageFile(std::string_view text,
                                                                    std::vector<std::string>* duplicates) {
  TextMap map;
  // A byte-order mark is not part of the first key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(pos, lineEnd - pos);
    // Only the first "=" splits, so "a=b=c" gives the key "a" and the value "b=c".
    size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      // emplace leaves an existing entry alone, so the first line with a key wins. A key is added
      // to duplicates once for each repeat.
      auto [it, inserted] = map.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
      if (!inserted && duplicates != nullptr) duplicates->push_back(it->first);
    }
    pos = lineEnd + 1;
  }
  return map;
}

// Escapes yield UTF-16 units, which emitUnit joins into code points, while unescaped bytes are
// copied as they are. Malformed escapes never fail; they lose their backslash or become U+FFFD.
std::string LocalizationManager::DecodeEscapes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  uint32_t pendingHigh = 0;  // a \u high surrogate waiting for its low half
  // Must run before anything else is written, so that a high half left without its partner becomes
  // U+FFFD in its proper place.
  auto flushPending = [&] {
    if (pendingHigh != 0) AppendUtf8(out, 0xFFFD);
    pendingHigh = 0;
  };
  auto emitUnit = [&](uint32_t unit) {
    if (pendingHigh != 0 && IsLowSurrogate(unit)) {
      AppendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
      pendingHigh = 0;
      return;
    }
    flushPending();
    if (IsHighSurrogate(unit)) {
      pendingHigh = unit;
    } else if (IsLowSurrogate(unit)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  };

  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c != '\\') {
      // An ordinary character between two halves breaks the pair.
      flushPending();
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= s.size()) {
      // A backslash that ends the value has nothing to escape: it stays.
      flushPending();
      out += '\\';
      ++i;
      continue;
    }
    char e = s[i + 1];
    // From here i is just past the escape letter, and the cases below advance it only over further
    // characters they use.
    i += 2;
    switch (e) {
      case 'n': emitUnit('\n'); break;
      case 't': emitUnit('\t'); break;
      case 'r': emitUnit('\r'); break;
      case 'f': emitUnit('\f'); break;
      case 'v': emitUnit('\v'); break;
      case 'a': emitUnit('\a'); break;
      case 'b': emitUnit('\b'); break;
      case 'e': emitUnit(0x1B); break;
      case 'x':
      case 'u': {
        size_t digits = e == 'x' ? 2 : 4;
        int32_t value = ReadHex(s, i, digits);
        if (value < 0) {
          emitUnit(static_cast<unsigned char>(e));  // too few hex digits: the letter itself
        } else {
          // The number is a code point, not a raw byte: "\xE9" writes the two UTF-8 bytes of
          // U+00E9.
          emitUnit(static_cast<uint32_t>(value));
          i += digits;
        }
        break;
      }
      case 'c': {
        // 0x100 lies above every control code and marks "no valid character followed".
        uint32_t control = 0x100;
        if (i < s.size()) {
          char x = s[i];
          if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
          unsigned char u = static_cast<unsigned char>(x);
          // "\cA" and "\ca" both give 1, since 'A' - '@' is 1.
          if (u >= '@' && u < '@' + 32) control = u - '@';
        }
        if (control < 0x20) {
          emitUnit(control);
          ++i;
        } else {
          // The character after "c" is not consumed and is read next as ordinary text.
          emitUnit('c');
        }
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          uint32_t value = static_cast<uint32_t>(e - '0');
          // Takes up to three octal digits in all: "\101" is 65, the letter A. Three digits can
          // reach 511, so the mask below keeps the low eight bits.
          for (int n = 1; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n, ++i) {
            value = value * 8 + static_cast<uint32_t>(s[i] - '0');
          }
          emitUnit(value & 0xFF);
        } else {
          // Any other character stands for itself (the bytes of a UTF-8 sequence follow as they are).
          flushPending();
          out += e;
        }
        break;
    }
  }
  // A high half at the very end has no later character to flush it.
  flushPending();
  return out;
}

// The replacement is a pattern, not plain text: "$" tokens in it are expanded. Without a
// placeholder, the text comes back unchanged and the replacement is dropped.
std::string LocalizationManager::ReplaceFirstPlaceholder(std::string_view text, std::string_view replacement) {
  size_t start = 0;
  size_t end = 0;
  if (!FindPlaceholder(text, start, end)) return std::string(text);
  std::string out(text.substr(0, start));
  out += ExpandReplacement(text, start, end, replacement);
  out += text.substr(end);
  return out;
}

std::string LocalizationManager::EscapeReplacement(std::string_view outsideText) {
  std::string out;
  out.reserve(outsideText.size());
  for (char c : outsideText) {
    out += c;
    // Doubling turns "$&" into "$$&", which ExpandReplacement writes back as a literal "$&". Apply
    // it exactly once, to values that must appear as typed.
    if (c == '$') out += '$';
  }
  return out;
}

// Tries the chosen language, then the default one, then gives the key itself, so a missing text
// shows up as its key. Values are stored raw and decoded on every call.
std::string LocalizationManager::GetTextByKey(const std::string& key) {
  const Tables& tables = State();
  auto it = tables.textSource.find(key);
  if (it != tables.textSource.end()) return DecodeEscapes(it->second);
  // No manager ever woke (a test without one): the key, without a warning per request.
  if (!tables.initialized) return key;
  // Logged on each request for a key the chosen language lacks, even when the default language
  // then supplies the text.
  engine::Log::Warning("[LocalizationManager]: {GetTextByKey} Não foi possível identificar tradução a partir da chave \"" +
                       key + "\". Idioma: " + (tables.current ? tables.current->GetName() : std::string()));
  auto fallback = tables.textFallbackSource.find(key);
  if (fallback != tables.textFallbackSource.end()) return DecodeEscapes(fallback->second);
  return key;
}

std::string LocalizationManager::GetText(const std::string& key) { return GetTextByKey(key); }

std::string LocalizationManager::GetText(const std::string& key, const std::string& replace) {
  return GetText(key, std::vector<std::string>{replace});
}

std::string LocalizationManager::GetText(const std::string& key, const std::vector<std::string>& replaces) {
  std::string text = GetTextByKey(key);
  // Each value works on the result of the previous one, and on decoded text, where "\n" is already
  // a real line feed. "{{a}}\n{{b}}" therefore takes two values, while in "{{a}} and {{b}}" the
  // first value replaces the whole span and a second finds no placeholder, unless the first
  // brought one in.
  for (const auto& value : replaces) text = ReplaceFirstPlaceholder(text, value);
  return text;
}

std::string LocalizationManager::GetText(const std::string& key, std::initializer_list<std::string> replaces) {
  return GetText(key, std::vector<std::string>(replaces));
}

// The language the last Init settled on, as a copy; empty before Init or when it found none.
std::optional<LocalizationLanguage> LocalizationManager::GetCurrentLanguage() { return State().current; }

// Clears the tables and the initialized flag only; instance and the number locale stay as they
// are.
void LocalizationManager::ResetForTests() { State() = Tables{}; }

}  // namespace tarvik
