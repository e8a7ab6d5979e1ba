#include "persistence/SaveJson.h"

#include <limits>

namespace tarvik {

std::optional<SaveJson> ParseSaveJson(std::string_view text, bool* skippedDeep) {
  bool skipped = false;
  // Deep values are dropped while parsing (the parser itself does not recurse): copying or writing
  // them would recurse that deep. Dropping one leaves its neighbours, so an ignored member nested
  // deep costs nothing else of the record.
  SaveJson::parser_callback_t limit = [&skipped](int depth, SaveJson::parse_event_t event, SaveJson&) {
    if ((event == SaveJson::parse_event_t::object_start || event == SaveJson::parse_event_t::array_start) &&
        depth >= kMaxSaveJsonDepth) {
      skipped = true;
      return false;
    }
    return true;
  };
  SaveJson value = SaveJson::parse(text.begin(), text.end(), limit, false);
  if (skippedDeep != nullptr) *skippedDeep = skipped;
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string DumpSaveJson(const SaveJson& value) {
  return value.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::optional<int> AsInt32(const SaveJson& value) {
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
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace tarvik
