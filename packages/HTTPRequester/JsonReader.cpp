#include "HTTPRequester/JsonReader.h"

#include <limits>

namespace Com::Quenlow::Networking::Response {

std::optional<nlohmann::json> ParseJson(std::string_view text) {
  bool tooDeep = false;
  nlohmann::json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > MAX_JSON_DEPTH) tooDeep = true;
    return !tooDeep;
  };
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), limit, false);
  if (tooDeep || j.is_discarded()) return std::nullopt;
  return j;
}

const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<int> IntMember(const nlohmann::json& object, const char* name) {
  const nlohmann::json* m = Member(object, name);
  if (!m) return std::nullopt;
  if (m->is_number_unsigned()) {
    const auto v = m->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (m->is_number_integer()) {
    const auto v = m->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
  const nlohmann::json* m = Member(object, name);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

}  // namespace Com::Quenlow::Networking::Response
