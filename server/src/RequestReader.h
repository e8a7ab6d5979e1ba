#pragma once
// Reading what a client sends: the request target's path and query, and the JSON bodies of the
// score submission and the aircraft update. Every reader returns the reasons it refused, for the
// "erros" member of a 400 reply, and never throws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/src/Config.h"

namespace tarvik::server {

using Errors = std::vector<std::string>;

struct Target {
  std::string path;
  std::map<std::string, std::string> query;  // names and values percent-decoded
};

std::optional<Target> ReadTarget(std::string_view target, Errors& errors);

struct ScoreBody {
  std::string playerName;
  std::string socialPlatformUserId;
  int64_t socialPlatformId = 0;
  int64_t gameModeId = 0;
  int64_t score = 0;
  std::string hash;
};

std::optional<ScoreBody> ReadScoreBody(std::string_view body, const Limits& limits, Errors& errors);

// A replayable run: who, the mode (1 survival, 3 daily) and day, what the player says it reached,
// and the record as strict standard Base64 of at most kMaxRunRecordBytes bytes.
struct RunBody {
  std::string playerName;
  std::string socialPlatformUserId;
  int64_t socialPlatformId = 0;
  int64_t gameModeId = 0;
  int64_t score = 0;
  int64_t survivalMillis = 0;
  int64_t dailyDay = 0;
  std::string record;  // the bytes, decoded
};

constexpr size_t kMaxRunRecordBytes = 64 * 1024;
// The largest POST runs body: the record in Base64 and the rest of the JSON around it.
constexpr size_t kMaxRunBodyBytes = (kMaxRunRecordBytes + 2) / 3 * 4 + 4096;

std::optional<RunBody> ReadRunBody(std::string_view body, const Limits& limits, Errors& errors);

// {"aircraftId": N}
std::optional<int64_t> ReadAircraftBody(std::string_view body, Errors& errors);

// Range checks shared by bodies and queries.
bool IsKnownSocialPlatform(int64_t id);
bool IsKnownGameMode(int64_t id);
// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF.
bool IsValidUtf8(std::string_view text);
// A user id or name: valid UTF-8, not longer than `maxBytes` and free of control characters.
bool CheckText(std::string_view what, std::string_view text, size_t maxBytes, bool mayBeEmpty, Errors& errors);
// A whole decimal number written the way the game writes it (no sign but "-", no leading zeros).
std::optional<int64_t> ReadDecimal(std::string_view text);

// The integrity hash text: K1, user id, K2, platform, K3, score, K4, mode, K5.
std::string IntegrityText(const std::vector<std::string>& keys, const ScoreBody& body);

}  // namespace tarvik::server
