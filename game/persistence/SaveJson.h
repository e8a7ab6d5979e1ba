#pragma once
// The JSON flavour of the save record: members keep their order, numbers are single precision
// (812.57f writes as 812.57, 300.0f as 300.0).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvik {

using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// Parses without exceptions; none for a syntax error. Arrays and objects nested kMaxSaveJsonDepth
// deep or deeper are left out of the value (so nothing read ever recurses that deep), the rest is
// kept; `skippedDeep` tells whether that happened.
std::optional<SaveJson> ParseSaveJson(std::string_view text, bool* skippedDeep = nullptr);
inline constexpr int kMaxSaveJsonDepth = 16;

// Compact text; never throws.
std::string DumpSaveJson(const SaveJson& value);

// Reads an optional 32-bit integer member into `out`. An absent member leaves `out` as it is and
// counts as read; a member of another type or out of range is not read.
bool ReadInt32Member(const SaveJson& object, const char* name, int& out);
// A whole JSON number in 32-bit range.
std::optional<int> AsInt32(const SaveJson& value);

}  // namespace tarvik
