// Language files come from disk and may be damaged or hand-edited: parsing, escape decoding and
// placeholder substitution must never crash or read out of bounds, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Locale.h"
#include "persistence/LocalizationManager.h"

using tarvik::LocalizationManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto map = LocalizationManager::ParseLanguageFile(input);

  // The load checks: each problem names its line, and blanking keeps every other line where it was.
  std::string usable;
  for (const std::string& problem : LocalizationManager::CheckLanguageFile(input, &map, &usable)) {
    if (problem.rfind("linha ", 0) != 0) std::abort();
  }
  if (usable.size() != input.size()) std::abort();
  for (size_t i = 0; i < usable.size(); ++i) {
    if ((usable[i] == '\n') != (input[i] == '\n')) std::abort();
  }

  // The first line doubles as a replacement value, so "$" tokens and braces reach the substitution.
  std::string_view replacement = input.substr(0, input.find('\n'));
  if (replacement.size() > 64) replacement = replacement.substr(0, 64);

  size_t checked = 0;
  for (const auto& [key, value] : map) {
    if (key.find('\n') != std::string::npos || key.find('=') != std::string::npos) std::abort();
    if (value.find('\n') != std::string::npos) std::abort();
    std::string text = LocalizationManager::DecodeEscapes(value);
    if (value.find('\\') == std::string::npos && text != value) std::abort();
    for (int i = 0; i < 3; ++i) text = LocalizationManager::ReplaceFirstPlaceholder(text, replacement);
    text = LocalizationManager::ReplaceFirstPlaceholder(text, LocalizationManager::EscapeReplacement(replacement));
    if (++checked == 64) break;
  }
  (void)engine::Locale::CultureFromLocaleName(replacement);
  return 0;
}
