#include "persistence/SaveJson.h"

#include <limits>

namespace tarvik {

namespace {

// The end of the array or object opening at `from` (the index of its closing bracket), or the end
// of the text when it is not closed. Strings are skipped, so brackets inside them do not count.
size_t ContainerEnd(std::string_view text, size_t from) {
  int depth = 0;
  bool inString = false;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return i;
    }
  }
  return text.size();
}

// The text with every array or object that opens kMaxSaveJsonDepth deep replaced by null: copying
// or writing a deeper value would recurse that deep, and one deep member (even one the game never
// reads) must not cost the rest of the record.
std::string WithoutDeepValues(std::string_view text, bool& skipped) {
  std::string out;
  out.reserve(text.size());
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (depth >= kMaxSaveJsonDepth) {
        out += "null";
        skipped = true;
        i = ContainerEnd(text, i);
        continue;
      }
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
    out += c;
  }
  return out;
}

}  // namespace

std::optional<SaveJson> ParseSaveJson(std::string_view text, bool* skippedDeep) {
  bool skipped = false;
  const std::string shallow = WithoutDeepValues(text, skipped);
  if (skippedDeep != nullptr) *skippedDeep = skipped;
  // The guard behind it: nothing deeper can be left, but a parse must never recurse without bound.
  bool tooDeep = false;
  SaveJson::parser_callback_t limit = [&tooDeep](int depth, SaveJson::parse_event_t event, SaveJson&) {
    if ((event == SaveJson::parse_event_t::object_start || event == SaveJson::parse_event_t::array_start) &&
        depth >= kMaxSaveJsonDepth) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  SaveJson value = SaveJson::parse(shallow.begin(), shallow.end(), limit, false);
  if (tooDeep || value.is_discarded()) return std::nullopt;
  return value;
}

std::string DumpSaveJson(const SaveJson& value) {
  // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
  // would throw.
  return value.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::optional<int> AsInt32(const SaveJson& value) {
  // Unsigned values also count as integers for the library, so they are tested first: 2147483647
  // passes, 2147483648 gives none.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  return std::nullopt;
}

bool ReadInt32Member(const SaveJson& object, const char* name, int& out) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  auto v = AsInt32(*it);
  // The old value of `out` survives a failed read as well.
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace tarvik
