#pragma once
// Parsing a reply's body without exceptions: anything that is not JSON, or nests deeper than a
// reply of ours ever does, reads as nothing.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Com::Quenlow::Networking::Response {

inline constexpr int MAX_JSON_DEPTH = 32;

// Nothing for text that is not JSON or nests deeper than MAX_JSON_DEPTH.
std::optional<nlohmann::json> ParseJson(std::string_view text);

// Checked reads of one member: nothing when it is missing or of another type. Integers must fit
// an int.
const nlohmann::json* Member(const nlohmann::json& object, const char* name);
std::optional<int> IntMember(const nlohmann::json& object, const char* name);
std::optional<std::string> StringMember(const nlohmann::json& object, const char* name);

}  // namespace Com::Quenlow::Networking::Response
